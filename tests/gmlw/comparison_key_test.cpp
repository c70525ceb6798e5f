/*
 * Checks the key made from a recipe title: "and" between blanks becomes "&", letters turn upper
 * case, and special characters or digits drop out on request. A table pairs titles and switches
 * with the exact key wanted, and one loop runs it through ComparisonKey. A second test covers the
 * cap of sixty characters.
 */
#include "comparison_key.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
  std::string title;
  bool ignoreSpecial, ignoreNumerics;
  std::string key;
};

TEST(ComparisonKey, FoldsAndFiltersAndUpperCases) {
  // The title fills all sixty columns. Each folded "and" saves two characters, so the unfiltered
  // key wanted below has 56.
  const std::string sixty = "Chocolate and Vanilla and Strawberry Swirl Ice Cream Cake 12";
  ASSERT_EQ(sixty.size(), 60u);
  // "Salt and Pepper" without special characters must give SALTPEPPER, so the word has to be
  // folded to "&" before special characters are dropped.
  const KeyCase cases[] = {
      {"Salt and Pepper", false, false, "SALT & PEPPER"},
      {"Salt & Pepper", false, false, "SALT & PEPPER"},
      {"Salt and Pepper", true, false, "SALTPEPPER"},
      {"123 Cake #1", true, false, "123CAKE1"},
      {"1-2-3 Cake 1", true, false, "123CAKE1"},
      {"123 Cake #1", false, true, " CAKE #"},
      {"123 Cake #2", false, true, " CAKE #"},
      {"123 Cake #1", true, true, "CAKE"},
      // Only "and" with a blank on both sides is folded, in any letter case.
      {"Bandana Bread", false, false, "BANDANA BREAD"},
      {"Ham AND Eggs And Toast", false, false, "HAM & EGGS & TOAST"},
      {"And Then Some", false, false, "AND THEN SOME"},
      {"Fish and", false, false, "FISH AND"},
      {"Rice and and Beans", false, false, "RICE & & BEANS"},
      {"Cakes,and Pies", false, false, "CAKES,AND PIES"},
      // Bytes above 127 are special: kept as they are, or dropped with the special characters.
      {"Cr\x82me Br\x81l\x82\x65", false, false, "CR\x82ME BR\x81L\x82\x45"},
      {"Cr\x82me Br\x81l\x82\x65", true, false, "CRMEBRLE"},
      {"  Chili  ", false, false, "  CHILI  "},
      {"", false, false, ""},
      {"!!! 123 ???", true, true, ""},
      {sixty, false, false, "CHOCOLATE & VANILLA & STRAWBERRY SWIRL ICE CREAM CAKE 12"},
      {sixty, true, true, "CHOCOLATEVANILLASTRAWBERRYSWIRLICECREAMCAKE"},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(ComparisonKey(c.title, {c.ignoreSpecial, c.ignoreNumerics}), c.key)
        << "title <" << c.title << "> special " << c.ignoreSpecial << " numerics "
        << c.ignoreNumerics;
}

TEST(ComparisonKey, NeverLongerThanSixty) {
  std::string title(60, 'x');
  EXPECT_EQ(ComparisonKey(title, {}), std::string(60, 'X'));
  // A title of 63 characters loses its last three.
  EXPECT_EQ(ComparisonKey(title + "yyy", {}), std::string(60, 'X'));
}

}  // namespace
