#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A line of the recipe lists (CAT.TXT, NOCAT.TXT, DUPES.TXT, TITLES.TXT): the title blank-padded
// in columns 1 to 60, a blank, the recipe number right-aligned in columns 62 to 67 ("##,###",
// or written whole after a "%" when it is wider), a blank, the database folder from column 69
// (or as far after it as the wider number pushes it).
struct ListLine {
  std::string title;  // the 60 columns, padding included
  long long number = 0;
  std::string folder;
};

// nullopt, with the reason in *why, when the line does not keep to that layout.
std::optional<ListLine> ParseListLine(std::string_view line, std::string* why = nullptr);

// The number as the lists write it.
std::string ListNumber(long long n);
// A list line of this title, number and folder.
std::string ListLineOf(const std::string& title, long long number, const std::string& folder);
// The heading of the lists and its line of dashes.
inline const std::string kListHeading = "Title" + std::string(56, ' ') + "Number Database";
inline const std::string kListDashes = "-----" + std::string(56, ' ') + "------ --------";
// The lines of CAT.TXT before its first recipe, for the zapper's five answers ("YYNNY"), and
// those of NOCAT.TXT.
std::vector<std::string> CatHead(const std::string& answers);
std::vector<std::string> NocatHead();
// The finder's four answers as its lists write them, subset matches as given.
std::vector<std::string> GmlwOptionLines(bool subsets);
// The lines of DUPES.TXT before its first group, for this method ("exact" or "inexact").
std::vector<std::string> DupesHead(const std::string& method, bool subsets);

// The lines of a text, split at CR LF; a text that does not end in CR LF gets a last line of
// what follows the last one, so a missing line end shows.
std::vector<std::string> TextLines(const std::string& text);
