#pragma once

#include <string>
#include <string_view>
#include <vector>

// A recipe as a test writes it into an INDEX.MME.
struct TestRecipe {
  std::string title;                         // blank-padded to the 60 bytes of its field
  std::vector<std::string> categories = {};  // slots 0 to 4; "" is an empty slot
  int deletionMark = 0;                      // stored as 16 bits, low byte first
  int titleLength = -1;                      // the length byte; -1: the title's own length
  int salt = -1;  // what the bytes after the named fields are made from; -1: the record number
};

// One 634-byte record. The bytes after the named fields differ per salt, so a record that
// moves or is copied wrongly shows.
std::string TestRecord(const TestRecipe& recipe, int salt);
// Record 1 (the index's own header, holding header), then one record per recipe from record 2
// on, then the bytes of after (a cut-short record, say).
std::string TestIndex(const std::vector<TestRecipe>& recipes, std::string_view after = {},
                      std::string_view header = "INDEX HEADER");
// A CATFILE.MME of these names.
std::string TestCategoryFile(const std::vector<std::string>& names);

// An index in the text form of the case folders: one recipe a line from record 2 on, its
// title, then after a tab its categories joined by "|", then after a tab any of "mark=N",
// "length=N", "salt=N"; "@header TEXT" and "@after TEXT" lines give the header record's text
// and bytes after the last record; "#" starts a comment line. "\xNN" stands for any byte and
// "\\" for a backslash. Throws std::runtime_error for a line it cannot read.
std::string IndexFromText(std::string_view text);
// An index's bytes in that form, as near as it can say them: for showing a difference.
std::string IndexAsText(std::string_view bytes);
