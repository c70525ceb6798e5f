/*
 * Pins the columns of a report row and its heading: the title in columns 1 to 60, the number in 62
 * to 67 and the folder from 69.
 */
#include "report_line.h"

#include <gtest/gtest.h>

#include "formats.h"

namespace {

TEST(ReportLine, NumberIsThePictureAndTheFolderFollowsIt) {
  for (long long n : {0LL, 1LL, 12LL, 999LL, 1000LL, 12345LL, 99999LL, 100000LL, 999999LL,
                      1000000LL, 12345678LL}) {
    std::string line;
    AppendReportLine(line, "Chili", n, "C:\\MM\\");
    // The picture holds up to 99,999; 100000 becomes "%100,000", eight characters instead of six,
    // and pushes the folder two columns right.
    std::string number = FormatPicture("##,###", double(n));
    EXPECT_EQ(line, "Chili" + std::string(56, ' ') + number + " C:\\MM\\") << n;
  }
}

TEST(ReportLine, TitleFillsSixtyColumnsWithItsLineEndsAsBlanks) {
  struct Case {
    std::string title, columns;
  } cases[] = {
      {std::string(60, 'T'), std::string(60, 'T')},
      {std::string(61, 'T'), std::string(60, 'T')},
      {"A\rB\nC", "A B C" + std::string(55, ' ')},
      {"", std::string(60, ' ')},
  };
  for (const Case& c : cases) {
    // Text already in the string must survive, because the row is appended to it.
    std::string line = "before|";
    AppendReportLine(line, c.title, 12, ".\\");
    EXPECT_EQ(line, "before|" + c.columns + "     12 .\\") << c.title;
  }
}

TEST(ReportLine, HeadingPutsEachWordAboveItsColumnWithDashesUnder) {
  auto heading = ReportHeading("Title");
  EXPECT_EQ(heading[0], "Title" + std::string(56, ' ') + "Number Database");
  EXPECT_EQ(heading[1], "-----" + std::string(56, ' ') + "------ --------");
  // A longer word takes its extra length from the gap: 12 letters and 49 blanks still make 61
  // columns.
  heading = ReportHeading("Recipe Title");
  EXPECT_EQ(heading[0], "Recipe Title" + std::string(49, ' ') + "Number Database");
  EXPECT_EQ(heading[1], "------------" + std::string(49, ' ') + "------ --------");
}

}  // namespace
