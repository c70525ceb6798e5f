/*
 * Pins down the fixed columns of a work-file line and of the report line made from it. A work line
 * holds 60 columns of key, 60 of title, ten for the number, then the folder, and the tests read
 * the parts back by those offsets. ListWorkLine builds the line and ListReportLine turns it into
 * report text, so the first test checks both steps on the same string.
 */
#include "work_file_line.h"

#include <gtest/gtest.h>

#include <string>

#include "formats.h"

// The report line of a work-file line, on its own.
std::string ListReportLine(std::string_view workLine) {
  std::string out;
  AppendListReportLine(out, workLine);
  return out;
}

TEST(ListWorkLine, LaysOutKeyTitleNumberAndFolderAndReportsThemBack) {
  const std::string title60 = std::string(59, 'T') + "!";
  struct Case {
    std::string key, title;
    long long number;
    std::string numberColumns;  // from column 121 up to the folder
    std::string reportNumber;   // the report's columns from 62 up to the folder
  } cases[] = {
      {"APPLE PIE", "Apple Pie", 1, "     1    ", "     1 "},
      {"", "", 0, "     0    ", "     0 "},
      {"X", "x", 1234, " 1,234    ", " 1,234 "},
      {std::string(60, 'K'), title60, 99999, "99,999    ", "99,999 "},
      // Too wide for the six columns: written whole, the blanks after it shrink.
      {"X", "x", 100000, "%100,000  ", "%100,000 "},
      {"X", "x", 1234567, "%1,234,567", "%1,234,567 "},
  };
  for (const Case& c : cases) {
    std::string line = ListWorkLine(c.key, c.title, c.number, "C:\\MM\\");
    // 130 fixed columns plus the six characters of the folder; a number that pushed the folder
    // along would show here first.
    ASSERT_EQ(line.size(), 136u) << c.number;
    EXPECT_EQ(line.substr(0, 60), (c.key + std::string(60, ' ')).substr(0, 60));
    EXPECT_EQ(line.substr(60, 60), (c.title + std::string(60, ' ')).substr(0, 60));
    EXPECT_EQ(line.substr(120, 10), c.numberColumns);
    EXPECT_EQ(line.substr(130), "C:\\MM\\");
    EXPECT_EQ(WorkLineKey(line), line.substr(0, 60));
    EXPECT_EQ(ListReportLine(line),
              (c.title + std::string(60, ' ')).substr(0, 60) + " " + c.reportNumber + "C:\\MM\\")
        << c.number;
  }
}

TEST(ListWorkLine, NumbersMatchTheGeneralPicture) {
  // Runs past 99,999 so that the switch to the wider % form at 100,000 is compared too; the length
  // compared follows the expected text.
  for (long long n = 0; n <= 100001; ++n) {
    std::string line = ListWorkLine("", "", n, "");
    std::string expected = FormatPicture("##,###", double(n));
    ASSERT_EQ(line.substr(120, expected.size()), expected) << n;
  }
  EXPECT_EQ(ListWorkLine("", "", -5, "").substr(120, 6), FormatPicture("##,###", -5));
}

TEST(ListWorkLine, LineEndsInATitleBecomeBlanksSoTheLineStaysWhole) {
  std::string line = ListWorkLine("A\rB\nC", "A\rB\nC\r\n", 7, ".\\");
  EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(line.substr(0, 5), "A B C");
  EXPECT_EQ(line.substr(60, 7), "A B C  ");
  std::string appended = "before|";
  AppendListWorkLine(appended, "A\rB\nC", "A\rB\nC\r\n", 7, ".\\");
  EXPECT_EQ(appended, "before|" + line);
}

TEST(ListReportLine, ToleratesShortLines) {
  // 60 columns of title, one blank, then the six number columns and the blank after them: 68
  // blanks and no folder.
  EXPECT_EQ(ListReportLine(""), std::string(61, ' ') + std::string(6, ' ') + " ");
  std::string shortLine = std::string(60, 'K') + "Title";
  EXPECT_EQ(ListReportLine(shortLine), "Title" + std::string(56, ' ') + std::string(7, ' '));
}
