#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A recipe as a test writes it into an INDEX.MME.
struct TestRecipe {
  std::string title;                         // blank-padded to the 60 bytes of its field
  std::vector<std::string> categories = {};  // slots 0 to 4; "" is an empty slot
  int deletionMark = 0;                      // stored as 16 bits, low byte first
  int titleLength = -1;                      // the length byte; -1: the title's own length
  int salt = -1;  // what the bytes after the named fields are made from; -1: the record number
  // Junk instead of blanks, so that a step which moves or rewrites records shows every byte it
  // gets wrong: the title field's bytes after the title, and the slots after the categories
  // (their length bytes too), are the record's salt bytes.
  bool junkTitle = false;
  bool junkSlots = false;
  std::vector<std::pair<size_t, std::string>> raw = {};  // bytes put at these offsets last
};

// One 634-byte record. The bytes after the named fields differ per salt, so a record that
// moves or is copied wrongly shows.
std::string TestRecord(const TestRecipe& recipe, int salt);
// Record 1 (the index's own header: header, then zeros or, with a headerSalt of 0 or more, that
// salt's bytes), then one record per recipe from record 2 on, then the bytes of after (a
// cut-short record, say).
std::string TestIndex(const std::vector<TestRecipe>& recipes, std::string_view after = {},
                      std::string_view header = "INDEX HEADER", int headerSalt = -1);
// A CATFILE.MME of these names.
std::string TestCategoryFile(const std::vector<std::string>& names);
// A VSSL.REP line: each name blank-padded to 11 bytes; an empty new name deletes the old one.
std::string TestReplaceLine(const std::string& oldName, const std::string& newName);
// A record of nothing but salt's bytes, for the tests of whole records and files.
std::string SaltRecord(int salt);

// An index in the text form of the case folders (tests/cases/README.md tells it): one recipe a
// line from record 2 on, its title, then after a tab its categories joined by "|", then after a
// tab its options; "@header" and "@after" lines, "#" comments, "\xNN" for any byte. Throws
// std::runtime_error, naming the line, for a line it cannot read.
std::string IndexFromText(std::string_view text);
// An index's bytes in that form; IndexFromText gives the same bytes back.
std::string IndexAsText(std::string_view bytes);
