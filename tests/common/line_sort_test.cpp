#include "line_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "failing_file_system.h"
#include "host_file_system.h"
#include "temp_folder.h"

namespace {

// The lines of a text as the sort takes them: LF ends a line and a CR just before it belongs to
// the end; a last line without an end counts, and a CR at the very end is its end.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(start, end - start));
    start = next;
  }
  return lines;
}

// A plain sort of whole lines as strings: char_traits<char> compares bytes as unsigned.
std::string Reference(const std::string& text) {
  std::vector<std::string> lines = LinesOf(text);
  std::sort(lines.begin(), lines.end());
  return CrLfText(lines);
}

// Lines meant to trip a sort: empty ones, prefixes of each other, NUL and bytes above 127, a
// lone CR inside a line, exact repeats, lines of 4 KiB and more, and both line ends.
std::string RandomText(unsigned seed, size_t lines, size_t longLines) {
  std::mt19937 random(seed);
  auto byte = [&] {
    switch (random() % 8) {
      case 0:
        return char(128 + random() % 128);
      case 1:
        return char(random() % 4 == 0 ? 0 : ' ');
      default:
        return char('A' + random() % 4);
    }
  };
  std::vector<std::string> made;
  std::string text;
  for (size_t i = 0; i < lines; ++i) {
    std::string line;
    switch (made.empty() ? 0 : random() % 6) {
      case 0:
        break;  // empty
      case 1:   // a prefix of an earlier line, or an earlier line and more
        line = made[random() % made.size()];
        if (random() % 2)
          line.resize(line.size() / 2);
        else
          line += byte();
        break;
      case 2:
        line = made[random() % made.size()];
        break;
      default:
        for (size_t n = random() % 20; n > 0; --n) line += byte();
        if (random() % 50 == 0) line.insert(line.size() / 2, "\r");
    }
    if (i < longLines) line.assign(4096 + random() % 9000, 'L') += std::to_string(i % 3);
    made.push_back(line);
    text += line + (random() % 5 == 0 ? "\n" : "\r\n");
  }
  return text;
}

class LineSortTest : public ::testing::Test {
 protected:
  std::string Sort(const std::string& input, SortOptions options = {}) {
    folder.Write("TMP001.TXT", input);
    SortLines(files, "TMP001.TXT", "TMP001.SRT", options);
    EXPECT_EQ(folder.Read("TMP001.TXT"), input) << "the input stays in place";
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"TMP001.SRT", "TMP001.TXT"}));
    return folder.Read("TMP001.SRT");
  }

  TempFolder folder;
  HostFileSystem files{folder.Path()};
};

TEST_F(LineSortTest, OrdersWholeLinesByTheirBytesAndEndsEachWithCrLf) {
  struct Case {
    std::string input, sorted;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"b\r\na", "a\r\nb\r\n"},
      {"only", "only\r\n"},
      {"abc\r\nab\r\nabcd\r\n\r\n", "\r\nab\r\nabc\r\nabcd\r\n"},
      {"zebra\napple\r\nZebra\n", "Zebra\r\napple\r\nzebra\r\n"},
      {"\xE9t\xE9\r\nzoo\r\n", "zoo\r\n\xE9t\xE9\r\n"},
      {std::string("AB\0\r\nAB\r\nAB\x01\r\n", 14), std::string("AB\r\nAB\0\r\nAB\x01\r\n", 14)},
      {"12345678b\r\n12345678\r\n12345678a\r\n", "12345678\r\n12345678a\r\n12345678b\r\n"},
      {"a\rb\r\na\r\n", "a\r\na\rb\r\n"},
      {"last\r\nfirst\r", "first\r\nlast\r\n"},
      {"\n\n\r\n", "\r\n\r\n\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sort(c.input), c.sorted) << c.input;
}

TEST_F(LineSortTest, MatchesAPlainSortInMemoryAndThroughTheExternalMerge) {
  std::string input = RandomText(7, 60000, 40);
  std::string expected = Reference(input);
  ASSERT_EQ(Sort(input), expected);
  for (int threads : {1, 2, 13}) {
    for (size_t budget : {SortOptions().memoryBudget, size_t(256) << 10}) {
      SortOptions options;
      options.threads = threads;
      options.memoryBudget = budget;
      EXPECT_EQ(Sort(input, options), expected) << threads << " threads, budget " << budget;
    }
  }
}

TEST_F(LineSortTest, ManyRunsAreMergedInSeveralPassesAndLongLinesOutgrowTheBuffers) {
  std::string input = RandomText(11, 400, 20);
  SortOptions options;
  options.memoryBudget = 1000;  // blocks far smaller than the long lines, two runs per merge
  options.threads = 3;
  EXPECT_EQ(Sort(input, options), Reference(input));
}

TEST_F(LineSortTest, LargeInputReadAndScannedInPiecesMatchesAcrossThreadCounts) {
  std::string input = RandomText(3, 700000, 200);  // more than two read pieces
  ASSERT_GT(input.size(), size_t(9) << 20);
  std::string expected = Reference(input);
  for (int threads : {1, 2, 16}) {
    SortOptions options;
    options.threads = threads;
    EXPECT_EQ(Sort(input, options), expected) << threads << " threads";
  }
}

TEST_F(LineSortTest, AnyFailingOperationLeavesNoScratchFileAndTheOldOutputAsItWas) {
  std::string input = RandomText(5, 400, 2);
  folder.Write("TMP001.TXT", input);
  SortOptions options;
  options.memoryBudget = 8 << 10;  // several runs and merges in several passes
  options.threads = 1;             // the same order of operations every time
  auto expectUntouched = [&](const std::string& what) {
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"TMP001.SRT", "TMP001.TXT"})) << what;
    EXPECT_EQ(folder.Read("TMP001.SRT"), "old sorted\r\n") << what;
    EXPECT_EQ(folder.Read("TMP001.TXT"), input) << what;
  };

  folder.Write("TMP001.SRT", "old sorted\r\n");
  FailingFileSystem counting(files);
  counting.KeepLog(true);
  SortLines(counting, "TMP001.TXT", "TMP001.SRT", options);
  std::vector<std::string> log = counting.Log();
  ASSERT_EQ(folder.Read("TMP001.SRT"), Reference(input));
  ASSERT_GT(std::count(log.begin(), log.end(), "delete TMP001.R03"), 0);

  for (std::uint64_t k = 1; k <= log.size(); ++k) {
    folder.Write("TMP001.SRT", "old sorted\r\n");
    FailingFileSystem failing(files);
    failing.FailAt(k, ErrorCode::kDiskFull);
    try {
      SortLines(failing, "TMP001.TXT", "TMP001.SRT", options);
      ADD_FAILURE() << log[k - 1] << ": no failure reported";
    } catch (const TrappedError& error) {
      EXPECT_EQ(error.code, 61) << log[k - 1];
    }
    expectUntouched(log[k - 1]);
  }

  // Memory that runs out in a worker thread is reported as such.
  options.threads = 4;
  FailingFileSystem starving(files, [](const std::string& operation, const std::string& path) {
    if (operation == "file-read" && path == "TMP001.R02") throw std::bad_alloc();
    return 0;
  });
  try {
    SortLines(starving, "TMP001.TXT", "TMP001.SRT", options);
    ADD_FAILURE() << "no failure reported";
  } catch (const TrappedError& error) {
    EXPECT_EQ(error.code, 7);
  }
  expectUntouched("out of memory");
}

TEST_F(LineSortTest, AMissingInputIsFileNotFoundAndMakesNothing) {
  try {
    SortLines(files, "TMP001.TXT", "TMP001.SRT");
    ADD_FAILURE() << "no failure reported";
  } catch (const TrappedError& error) {
    EXPECT_EQ(error.code, 53);
  }
  EXPECT_TRUE(folder.List().empty());
}

}  // namespace
