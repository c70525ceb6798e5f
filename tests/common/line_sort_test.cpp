#include "line_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "failing_file_system.h"
#include "host_file_system.h"
#include "temp_folder.h"
#include "string_lines.h"
#include "worker_pool.h"

namespace {

// What a sort handed over, read through a cursor, and its lines as one text from its blocks.
struct Sorted {
  std::vector<std::string> lines;
  std::vector<int> shared;
  std::string text;
  bool held = false;
};

Sorted Sort(FileSystem& files, const std::vector<std::string>& lines, int threads, size_t budget,
            SortedInto into = SortedInto::kMemoryWhereTheyFit) {
  StringLines source(lines);
  WorkerPool pool(threads);
  std::unique_ptr<SortedLines> sortedLines = source.Sorted(files, pool, into, budget);
  Sorted sorted;
  sorted.held = sortedLines->Entries() != nullptr;
  std::unique_ptr<LineCursor> cursor = sortedLines->Cursor(pool, 0, LineForm::kAsSorted);
  while (cursor->Next()) {
    sorted.lines.emplace_back(cursor->LineAt(cursor->Mark()));
    sorted.shared.push_back(cursor->Shared());
  }
  std::unique_ptr<TextBlocks> blocks = sortedLines->Blocks(pool, LineForm::kAsSorted);
  std::string_view text;
  size_t count = 0;
  while (blocks->Next(text, count)) sorted.text += text;
  return sorted;
}

// A plain sort of the lines as strings (char_traits<char> compares bytes as unsigned), and what
// each shares with the one before.
Sorted Reference(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  Sorted sorted;
  for (size_t i = 0; i < lines.size(); ++i) {
    int shared = 0;
    if (i > 0) {
      const std::string &a = lines[i - 1], &b = lines[i];
      size_t common = 0;
      while (common < std::min(a.size(), b.size()) && a[common] == b[common]) ++common;
      shared = a == b ? kSharedAll : int(std::min<size_t>(common, kSharedMost));
    }
    sorted.shared.push_back(shared);
    sorted.text += lines[i] + "\r\n";
  }
  sorted.lines = std::move(lines);
  return sorted;
}

void ExpectSame(const Sorted& got, const Sorted& expected, const std::string& what) {
  ASSERT_EQ(got.lines.size(), expected.lines.size()) << what;
  for (size_t i = 0; i < got.lines.size(); ++i) {
    ASSERT_EQ(got.lines[i], expected.lines[i]) << what << ", line " << i;
    ASSERT_EQ(got.shared[i], expected.shared[i]) << what << ", line " << i;
  }
  EXPECT_TRUE(got.text == expected.text) << what;
}

// Lines meant to trip a sort: empty ones, prefixes of each other, NUL, a lone CR is no byte
// here but bytes above 127 are, exact repeats, long shared beginnings that differ late, and
// lines of 4 KiB and more.
std::vector<std::string> TrickyLines(unsigned seed, size_t count, size_t longLines) {
  std::mt19937 random(seed);
  const std::vector<std::string> starts = {
      "OLD-FASHIONED CHOCOLATE CAKE", "OLD-FASHIONED ", "A", "", std::string(40, ' '), "ZZ\x80\xFF",
      std::string("NUL\0NUL", 7)};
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
  std::vector<std::string> lines;
  for (size_t i = 0; i < count; ++i) {
    std::string line;
    switch (lines.empty() ? 0 : random() % 6) {
      case 0:
        line = starts[random() % starts.size()];
        break;
      case 1:  // a prefix of an earlier line, or an earlier line and more
        line = lines[random() % lines.size()];
        if (random() % 2)
          line.resize(line.size() / 2);
        else
          line += byte();
        break;
      case 2:
        line = lines[random() % lines.size()];
        break;
      default:
        line = starts[random() % 2 ? 0 : random() % starts.size()];
        for (size_t n = random() % 20; n > 0; --n) line += byte();
    }
    if (i < longLines) line.assign(4096 + random() % 9000, 'L') += std::to_string(i % 3);
    lines.push_back(line);
  }
  return lines;
}

class LineSortTest : public ::testing::Test {
 protected:
  TempFolder folder;
  HostFileSystem files{folder.Path()};
};

constexpr size_t kHeld = size_t(256) << 20, kSpilled = size_t(256) << 10;

TEST_F(LineSortTest, OrdersWholeLinesByTheirBytes) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"only"},
      {"b", "a"},
      {"abc", "ab", "abcd", ""},
      {"zebra", "apple", "Zebra"},
      {"\xE9t\xE9", "zoo"},
      {std::string("AB\0", 3), "AB", "AB\x01"},
      {"12345678901b", "12345678901", "12345678901a", "12345678901"},
      {"same", "same", "same"},
  };
  for (const std::vector<std::string>& lines : cases)
    for (size_t budget : {kHeld, kSpilled})
      for (SortedInto into : {SortedInto::kMemoryWhereTheyFit, SortedInto::kOutput}) {
        std::string what = std::to_string(lines.size()) + " lines, budget " +
                           std::to_string(budget) + (into == SortedInto::kOutput ? ", output" : "");
        Sorted got = Sort(files, lines, 2, budget, into);
        ExpectSame(got, Reference(lines), what);
        EXPECT_EQ(got.held, into == SortedInto::kMemoryWhereTheyFit) << what;
        EXPECT_EQ(folder.List(),
                  got.held ? std::vector<std::string>{} : std::vector<std::string>{"TMP001.SRT"})
            << what;
        if (!got.held) {
          EXPECT_EQ(folder.Read("TMP001.SRT"), got.text);
        }
        std::remove(folder.PathOf("TMP001.SRT").c_str());
      }
}

TEST_F(LineSortTest, MatchesAPlainSortHeldAndThroughSpilledRuns) {
  std::vector<std::string> lines = TrickyLines(7, 60000, 40);
  Sorted expected = Reference(lines);
  for (int threads : {1, 2, 13})
    for (size_t budget : {kHeld, kSpilled}) {
      // Left by an earlier run: never read, and gone or replaced.
      folder.Write("TMP001.SRT", "stale\r\n");
      std::string what = std::to_string(threads) + " threads, budget " + std::to_string(budget);
      Sorted got = Sort(files, lines, threads, budget);
      ExpectSame(got, expected, what);
      EXPECT_EQ(got.held, budget == kHeld) << what;
      EXPECT_EQ(folder.List(),
                got.held ? std::vector<std::string>{} : std::vector<std::string>{"TMP001.SRT"})
          << what;
    }
}

// More lines with one start than a thread orders by their whole lines, and more than are spread
// on one thread: their next bytes become their keys, level after level.
TEST_F(LineSortTest, LongRunsOfEqualStartsAreOrderedLevelByLevel) {
  std::mt19937 random(3);
  std::vector<std::string> lines;
  const std::string shared = "OLD-FASHIONED CHOCOLATE CAKE WITH ";
  for (size_t i = 0; i < 150000; ++i) {
    std::string line = shared.substr(0, 11 + random() % 3 * 11);
    for (size_t n = random() % 6; n > 0; --n) line += "AB\0\xFF"[random() % 4];
    if (random() % 5 == 0) line += std::string(random() % 30, 'Q');
    lines.push_back(line);
  }
  Sorted expected = Reference(lines);
  for (int threads : {1, 4}) ExpectSame(Sort(files, lines, threads, kHeld), expected, "held");
}

TEST_F(LineSortTest, AnyFailingOperationLeavesNoScratchFileAndTheOldOutputAsItWas) {
  std::vector<std::string> lines = TrickyLines(5, 20000, 2);
  const size_t budget = 8 << 10;  // many runs, merged two at a time in several passes
  StringLines source(lines);
  auto sortThrough = [&](FileSystem& through, int threads) {
    WorkerPool pool(threads);
    source.Sorted(through, pool, SortedInto::kMemoryWhereTheyFit, budget);
  };
  auto expectUntouched = [&](const std::string& what) {
    EXPECT_EQ(folder.List(), std::vector<std::string>{"TMP001.SRT"}) << what;
    EXPECT_EQ(folder.Read("TMP001.SRT"), "old sorted\r\n") << what;
  };

  folder.Write("TMP001.SRT", "old sorted\r\n");
  FailingFileSystem counting(files);
  counting.KeepLog(true);
  // One thread: the same order of operations every time.
  sortThrough(counting, 1);
  std::vector<std::string> log = counting.Log();
  ASSERT_EQ(folder.Read("TMP001.SRT"), Reference(lines).text);
  ASSERT_GT(std::count(log.begin(), log.end(), "delete TMP001.R03"), 0);

  for (std::uint64_t k = 1; k <= log.size(); ++k) {
    folder.Write("TMP001.SRT", "old sorted\r\n");
    FailingFileSystem failing(files);
    failing.FailAt(k, ErrorCode::kDiskFull);
    try {
      sortThrough(failing, 1);
      ADD_FAILURE() << log[k - 1] << ": no failure reported";
    } catch (const TrappedError& error) {
      EXPECT_EQ(error.code, 61) << log[k - 1];
    }
    expectUntouched(log[k - 1]);
  }

  // Memory that runs out in a worker thread is reported as such.
  FailingFileSystem starving(files, [](const std::string& operation, const std::string& path) {
    if (operation == "file-read" && path == "TMP001.R02") throw std::bad_alloc();
    return 0;
  });
  try {
    sortThrough(starving, 4);
    ADD_FAILURE() << "no failure reported";
  } catch (const TrappedError& error) {
    EXPECT_EQ(error.code, 7);
  }
  expectUntouched("out of memory");
}

}  // namespace
