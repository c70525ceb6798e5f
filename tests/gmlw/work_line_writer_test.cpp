/*
 * Builds the same work file line twice, with WriteWorkLine into a raw buffer and with ListWorkLine
 * plus CR LF, and compares the bytes for each mix of number, title, folder and key filter.
 */
#include <gtest/gtest.h>

#include <string>

#include "comparison_key.h"
#include "work_file_line.h"

// The gathering's own writer must give exactly the bytes of the shared line layout.
TEST(WorkLineWriter, SameBytesAsTheSharedLayout) {
  const long long numbers[] = {1, 999, 1000, 99999, 100000, 1234567};
  const std::string titles[] = {"", "Salt and Pepper", std::string(60, 't'), "Line\r\nbreak",
                                "Cr\x82me #2"};
  const std::string folders[] = {".\\", "/HOME/ME/MM/RECIPES/", ""};
  for (long long number : numbers)
    for (const std::string& title : titles)
      for (const std::string& folder : folders)
        for (KeyFilter filter :
             {KeyFilter{false, false}, KeyFilter{true, false}, KeyFilter{false, true}}) {
          // The size is asked for with the folder's length alone, so it has to leave room for the
          // 60-character title too. The '?' filler past the returned end is cut off by resize.
          std::string line(WorkLineMaxSize(folder.size()), '?');
          char* end = WriteWorkLine(
              line.data(), title,
              [filter](std::string_view t, char* out) { return ComparisonKey(t, filter, out); },
              number, folder);
          line.resize(size_t(end - line.data()));
          EXPECT_EQ(line,
                    ListWorkLine(ComparisonKey(title, filter), title, number, folder) + "\r\n")
              << number << " <" << title << "> " << folder;
        }
}
