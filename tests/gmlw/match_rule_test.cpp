/*
 * Checks when a work-file line belongs to the group of its head line, first by equal keys alone
 * and then with subsets allowed. Every pair in the table is built as full work-file lines, because
 * a subset match may also be found outside the key columns.
 */
#include "match_rule.h"

#include <gtest/gtest.h>

#include "work_file_line.h"

namespace {

// A sorted work-file line without its CR LF.
std::string Line(const std::string& key, const std::string& title, long long number = 1,
                 const std::string& folder = "DB\\") {
  return ListWorkLine(key, title, number, folder);
}

// The flags are the answers wanted without and with subsets. Allowing subsets only adds matches,
// so a pair with exact true also has withSubsets true.
struct MatchCase {
  const char* what;
  std::string head, line;
  bool exact, withSubsets;
};

TEST(LinesMatch, ExactAndSubsetRules) {
  // An empty key becomes sixty blanks. Trimmed to nothing it would be found in any line, so it may
  // match only another blank key.
  const std::string blank = Line("", "Untitled");
  const MatchCase cases[] = {
      {"equal keys", Line("APPLE PIE", "Apple Pie"), Line("APPLE PIE", "apple pie", 7), true, true},
      {"different keys", Line("APPLE PIE", "Apple Pie"), Line("APPLE TART", "Apple Tart"), false,
       false},
      {"keys differ in a blank", Line("SALT & PEPPER", "x"), Line("SALT &  PEPPER", "x"), false,
       false},
      {"two blank keys match exactly, never as subsets", blank, Line("", "!!!"), true, true},
      {"a blank key is no subset", blank, Line("BLANK", "Blank"), false, false},
      {"head key starts the line's key", Line("BAKED BEANS", "Baked Beans"),
       Line("BAKED BEANS WITH BACON", "Baked Beans with Bacon"), false, true},
      {"line key inside the head key", Line("OLD FASHIONED APPLE PIE", "x"), Line("APPLE PIE", "x"),
       false, true},
      {"subset case-sensitive", Line("BAKED BEANS", "x"), Line("BAKED BEANSII", "x"), false, true},
      {"line key found only in the head's title", Line("CHILI", "CHILI CON CARNE"),
       Line("CON CARNE", "Carne"), false, true},
      {"the search compares character codes exactly", Line("CHILI", "Chili con Carne"),
       Line("CON CARNE", "Carne"), false, false},
      {"line key found only in the head's folder", Line("CHILI", "x", 3, "C:\\SOUPS\\"),
       Line("SOUPS", "Soups"), false, true},
      {"key with a leading blank", Line(" CAKE #", "123 Cake #1"), Line(" CAKE #X", "1 Cake #x"),
       false, true},
  };
  // The order of arguments matters: the line's key is looked for in the head's title and folder
  // too.
  for (const MatchCase& c : cases) {
    EXPECT_EQ(LinesMatch(c.head, c.line, false), c.exact) << c.what;
    EXPECT_EQ(LinesMatch(c.head, c.line, true), c.withSubsets) << c.what;
  }
}

}  // namespace
