#pragma once

#include <array>
#include <string>
#include <string_view>

// The line of a recipe in CAT.TXT, NOCAT.TXT, DUPES.TXT and TITLES.TXT, appended to out: the
// title (its line ends as blanks) blank-padded to 60 columns, a blank, the recipe number
// through "##,###" in columns 62 to 67, a blank, the database folder path from column 69. A
// number wider than its six columns is written whole and moves the folder to the right.
void AppendReportLine(std::string& out, std::string_view title, long long recipeNumber,
                      std::string_view folder);
// The same from a work-file line's columns: its number as the picture wrote them, its title as
// it stands there (its line ends were blanked when the line was made).
void AppendReportLine(std::string& out, std::string_view title, std::string_view number,
                      std::string_view folder);

// The heading of those lines: titleWord from column 1, "Number" from column 62, "Database" from
// column 69; then the line of dashes under each word.
std::array<std::string, 2> ReportHeading(std::string_view titleWord);
