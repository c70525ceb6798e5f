#include "recipe_line.h"

#include <gtest/gtest.h>

#include "formats.h"

namespace {

TEST(RecipeLine, NumberIsThePictureAndTheFolderFollowsIt) {
  for (long long n : {0LL, 1LL, 12LL, 999LL, 1000LL, 12345LL, 99999LL, 100000LL, 999999LL,
                      1000000LL, 12345678LL}) {
    std::string line;
    AppendRecipeLine(line, "Chili", n, "C:\\MM\\");
    std::string number = FormatPicture("##,###", double(n));
    EXPECT_EQ(line, "Chili" + std::string(56, ' ') + number + " C:\\MM\\") << n;
  }
  // A 60-character title leaves just the separating blank before the number's own padding.
  std::string line;
  AppendRecipeLine(line, std::string(60, 'T'), 12, ".\\");
  EXPECT_EQ(line, std::string(60, 'T') + "     12 .\\");
  EXPECT_EQ(RecipeListHeading(false), "Title" + std::string(56, ' ') + "Number Database");
  EXPECT_EQ(RecipeListHeading(true), "-----" + std::string(56, ' ') + "------ --------");
}

}  // namespace
