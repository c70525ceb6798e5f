/*
 * Checks the cleaning of recipe titles through a table of titles and expected results, then the
 * 60-character limit on growth and the 15 positions of the filter, and last how stored option
 * texts become the cleaning options. Rule turns a short rule name into options, so a table row
 * switches on just what it is about. Some rows fix the order of the steps as well, since their
 * results would differ if the rules ran the other way round.
 */
#include "clean_title.h"

#include <gtest/gtest.h>

#include "run_state.h"
#include "tndr_options.h"

namespace {

struct CleanCase {
  const char* rule;
  std::string title;
  std::string cleaned;
};

// A name not listed here, such as "none", switches no rule on, which leaves the trimming of blanks
// at both ends to be seen alone.
TitleCleanOptions Rule(const std::string& rule) {
  TitleCleanOptions o;
  o.filterCharacters = std::string(15, ' ');
  if (rule == "&>and") o.ampersandToAnd = true;
  if (rule == "and>&") o.andToAmpersand = true;
  if (rule == "both") o.ampersandToAnd = o.andToAmpersand = true;
  if (rule == "~>,") o.tildeToComma = true;
  if (rule == "spaces") o.removeDuplicateSpaces = true;
  // The hyphen is in position 5 here and in position 1 below, so the rows also show that its place
  // among the 15 does not matter.
  if (rule == "filter-") o.filterCharacters = "    -          ";
  if (rule == "spaces,filter-") {
    o.removeDuplicateSpaces = true;
    o.filterCharacters = "-              ";
  }
  return o;
}

TEST(CleanTitle, AppliesEachRuleAsItsExamplesShow) {
  // The replacement is "AND" in titles without a lower-case letter and "And" where there is one,
  // even if it is just the last letter of "A & B & c". The other way round, the word needs a blank
  // before it: "Sandwich" and a leading "AND" stay.
  const CleanCase cases[] = {
      {"&>and", "Sweet & Sour Soup", "Sweet And Sour Soup"},
      {"&>and", "SWEET & SOUR SOUP", "SWEET AND SOUR SOUP"},
      {"&>and", "1 & 2", "1 AND 2"},
      {"&>and", "Salt &", "Salt And"},
      {"&>and", "A & B & c", "A And B And c"},
      {"&>and", "A&B", "A&B"},
      {"and>&", "Salt and", "Salt &"},
      {"and>&", "Band and Orchestra", "Band & Orchestra"},
      {"and>&", "Bread AnD Butter", "Bread & Butter"},
      {"and>&", "Sandwich", "Sandwich"},
      {"and>&", "AND Soup", "AND Soup"},
      {"and>&", "Salt and and Pepper", "Salt & & Pepper"},
      // Both rules from a hand-edited settings file: the second undoes the first.
      {"both", "Ham & Eggs and Toast", "Ham & Eggs & Toast"},
      {"~>,", "Bean~ Bacon and Ham Soup", "Bean, Bacon and Ham Soup"},
      {"~>,", "A~~B", "A,,B"},
      {"spaces", "French  Onion  Soup", "French Onion Soup"},
      {"spaces", "Three   Blanks", "Three Blanks"},
      {"filter-", "Soup - Hot-Dish", "Soup  HotDish"},
      // The filter runs after the blank removal, so it can leave two blanks.
      {"spaces,filter-", "Soup - Hot", "Soup  Hot"},
      {"none", "   Chili", "Chili"},
      {"none", "Chili   ", "Chili"},
      {"none", "  Two  Blanks ", "Two  Blanks"},
      {"none", "     ", ""},
      {"none", "", ""},
      {"spaces", "      ", ""},
      // A CR or LF is the blank it becomes in the work file before any rule sees it.
      {"spaces", "\r\nSoup", "Soup"},
      {"spaces", "Hot\r\n Soup\r", "Hot Soup"},
      {"none", "Hot\r\nSoup", "Hot  Soup"},
      {"&>and", "Ham\r&\nEggs", "Ham And Eggs"},
  };
  for (const CleanCase& c : cases)
    EXPECT_EQ(CleanTitle(c.title, Rule(c.rule)), c.cleaned) << c.rule << " <" << c.title << ">";
}

TEST(CleanTitle, AmpersandStaysWhereTheTitleWouldGrowPast60) {
  // Each replacement adds two characters: 51 + 7 = 58 grows to exactly 60 and is made, while 59
  // would become 61 and the title stays as it was.
  TitleCleanOptions o = Rule("&>and");
  std::string head = "Chicken " + std::string(40, 'x') + " & ";  // 51 characters
  std::string of58 = head + std::string(7, 'y');
  std::string of59 = head + std::string(8, 'y');
  ASSERT_EQ(of58.size(), 58u);
  EXPECT_EQ(CleanTitle(of58, o), "Chicken " + std::string(40, 'x') + " And " + "yyyyyyy");
  EXPECT_EQ(CleanTitle(of58, o).size(), 60u);
  EXPECT_EQ(CleanTitle(of59, o), of59);
  // Trailing blanks of the stored title count too; all replacements are undone at once.
  EXPECT_EQ(CleanTitle("A & B & C" + std::string(49, ' '), o), "A & B & C");
  // The title above has 9 + 49 = 58 characters and would reach 62 with both replacements, so
  // neither is made, though one alone would fit. Here 10 + 46 = 56 grows to 58.
  EXPECT_EQ(CleanTitle("Ham & Eggs" + std::string(46, ' '), o), "Ham And Eggs");
}

TEST(CleanTitle, FilterIgnoresBlanksAndPositionsAfterThe15th) {
  TitleCleanOptions o;
  // The "_" in position 15 is the last that counts, so it goes and the quotes stay. Were the
  // blanks between taken as filter characters, the title's words would run together.
  o.filterCharacters = "!             _\"";  // '"' stands in position 16
  EXPECT_EQ(CleanTitle("Hot! Wings_ \"Best\"", o), "Hot Wings \"Best\"");
}

TEST(ReadTndrOptions, OnlyAnUpperCaseYCountsAsYes) {
  RunState state;
  // The values are read by position, in the order of the checks below; "y" and "X" both come out
  // as no. The seventh is the filter text, kept with its trailing blanks.
  state.optionValues = {"Y", "y", "Y", "X", "Y", "N", "-/             "};
  TndrOptions o = ReadTndrOptions(state);
  EXPECT_TRUE(o.keepTitlesList);
  EXPECT_FALSE(o.sortDatabases);
  EXPECT_TRUE(o.clean.ampersandToAnd);
  EXPECT_FALSE(o.clean.andToAmpersand);
  EXPECT_TRUE(o.clean.tildeToComma);
  EXPECT_FALSE(o.clean.removeDuplicateSpaces);
  EXPECT_EQ(o.clean.filterCharacters, "-/             ");
}

}  // namespace
