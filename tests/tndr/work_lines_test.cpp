/*
 * Checks the layout of one line of the sort work file and the reading of the record number back
 * out of it. Lines are built with AppendSortWorkLine and compared column by column, and
 * SortLineRecordNumber must accept or refuse what stands after the first 120 characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats.h"
#include "sort_work_line.h"

namespace {

std::string SortLine(const std::string& cleaned, std::uint64_t record) {
  std::string line;
  AppendSortWorkLine(line, cleaned, record);
  return line;
}

TEST(SortWorkLine, HoldsKeyTitleAndRecordNumberInTheirColumns) {
  std::string line = SortLine("Apple Pie", 2);
  // 60 for the key, 60 for the title and 3 for the number with a blank on each side.
  EXPECT_EQ(line.size(), 123u);
  EXPECT_EQ(line.substr(0, 60), "APPLE PIE" + std::string(51, ' '));
  EXPECT_EQ(line.substr(60, 60), "Apple Pie" + std::string(51, ' '));
  EXPECT_EQ(line.substr(120), " 2 ");
  EXPECT_EQ(SortLineRecordNumber(line), 2u);

  std::string full(60, 'x');
  full[0] = char(0xE9);  // only a to z change case
  // The number has no fixed width: seven digits simply make the line longer.
  line = SortLine(full, 1234567);
  EXPECT_EQ(line.substr(0, 60), char(0xE9) + std::string(59, 'X'));
  EXPECT_EQ(line.substr(60, 60), full);
  EXPECT_EQ(line.substr(120), " 1234567 ");
}

// Each of the two characters becomes one blank, so the columns stay in place and the text line is
// not broken in two.
TEST(SortWorkLine, ACarriageReturnOrLineFeedBecomesABlank) {
  std::string line = SortLine("Soup\r\nHot", 9);
  EXPECT_EQ(line.substr(0, 9), "SOUP  HOT");
  EXPECT_EQ(line.substr(60, 9), "Soup  Hot");
  EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

TEST(SortWorkLine, RecordNumberIsReadFromColumn121WithBlanksAround) {
  std::string head(120, 'a');
  EXPECT_EQ(SortLineRecordNumber(head + " 10 "), 10u);
  EXPECT_EQ(SortLineRecordNumber(head + "7"), 7u);
  EXPECT_EQ(SortLineRecordNumber(head + "   123456789   "), 123456789u);
  // Refused are a missing number, blanks alone, two numbers, a letter after the digits, a sign, a
  // line too short for the column, and a number too large for 64 bits.
  for (std::string bad : {head, head + "   ", head + " 1 2 ", head + " 12x ", head + " -3 ",
                          std::string("short 5"), head + " 99999999999999999999999 "})
    EXPECT_FALSE(SortLineRecordNumber(bad).has_value()) << bad.substr(120);
}

}  // namespace
