/*
 * Compares the appending line writers with the shared line makers over every mix of number, title
 * and folder, then over lines too short to hold all columns.
 */
#include "line_formatting.h"

#include <gtest/gtest.h>

#include "work_file_line.h"

// The fast writers must give exactly the bytes of the shared line makers.
TEST(LineFormatting, SameBytesAsTheSharedLineMakers) {
  // The values step from one digit count to the next, up to 1234567, which is wider than the six
  // places numbers are aligned in.
  const long long numbers[] = {1, 9, 999, 1000, 12345, 99999, 100000, 123456, 1234567};
  const std::string titles[] = {"", "Apple Pie", std::string(60, 'T'), "Line\r\nbreak", "Cr\x82me"};
  const std::string folders[] = {".\\", "C:\\MM\\RECIPES\\", ""};
  for (long long number : numbers)
    for (const std::string& title : titles)
      for (const std::string& folder : folders) {
        // The added CR puts a control character in every key and makes the 60-letter title's key
        // 61 characters long.
        std::string key = title + "\r";
        std::string fast;
        AppendWorkLine(fast, key, title, number, folder);
        std::string line = ListWorkLine(key, title, number, folder);
        EXPECT_EQ(fast, line + "\r\n") << number << " " << title;
        std::string report;
        AppendReportLine(report, line);
        EXPECT_EQ(report, ListReportLine(line) + "\r\n") << number << " " << title;
      }
  // The last line has 81 characters, so it breaks off inside the title columns, 61 to 120.
  for (std::string_view shortLine : {"", "ABC",
                                     "0123456789012345678901234567890123456789"
                                     "01234567890123456789012345678901234567890"}) {
    std::string report;
    AppendReportLine(report, shortLine);
    EXPECT_EQ(report, ListReportLine(shortLine) + "\r\n");
  }
}
