/*
 * Checks the text around the duplicate report: the method named in its first line, the option
 * values echoed in angle brackets, the column heads and the closing count.
 */
#include "report_head.h"

#include <gtest/gtest.h>

// The third to fifth options decide the method and the sixth has no say. A small y or an x does
// not count as yes, so the last case stays exact.
TEST(ReportHead, InexactAsSoonAsOneOfTheThreeComparisonOptionsIsYes) {
  struct Case {
    GmlwOptions options;
    const char* method;
  } cases[] = {
      {{"Y", "Y", "N", "N", "N", "Y"}, "exact method"},
      {{"Y", "Y", "N", "N", "N", "N"}, "exact method"},
      {{"Y", "Y", "Y", "N", "N", "N"}, "inexact method"},
      {{"Y", "Y", "N", "Y", "N", "N"}, "inexact method"},
      {{"Y", "Y", "N", "N", "Y", "N"}, "inexact method"},
      {{"Y", "Y", "x", "y", "N", "N"}, "exact method"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> head = DuplicateReportHead(c.options);
    ASSERT_EQ(head.size(), 14u);
    EXPECT_EQ(head[0],
              std::string("Potential duplicate Meal-Master (tm) 8.0x recipes found using the ") +
                  c.method);
  }
}

TEST(ReportHead, EchoesTheValuesAsStored) {
  std::vector<std::string> head = DuplicateReportHead({"N", "Y", "Y", "X", "N", "Y"});
  EXPECT_EQ(head[2], "      Ignore special characters such as !@#$%^&*() ? : <Y>");
  EXPECT_EQ(head[4], "      Ignore numerics such as 0123456789 ?           : <X>");
  EXPECT_EQ(head[6], "      Include subset matches which start the same ?  : <N>");
  EXPECT_EQ(head[8], "      Include recipes flagged for deletion ?         : <Y>");
  // The dashes below are 12 and then 49 blanks, which puts Number at offset 61; its 6 dashes and a
  // blank put Database at 68.
  EXPECT_EQ(head[12].find("Number"), 61u);
  EXPECT_EQ(head[12].find("Database"), 68u);
  EXPECT_EQ(head[13], "------------" + std::string(49, ' ') + "------ --------");
  for (size_t empty : {1, 3, 5, 7, 9, 10, 11}) EXPECT_EQ(head[empty], "") << empty;
  EXPECT_EQ(DuplicateReportEnd(1234), "1,234 potential duplicates found");
}
