/*
 * Checks that the duplicate search gives one outcome whichever way its sorted lines reach it. Each
 * case is searched once over lines held as entries, and that result is the yardstick for the same
 * lines read from a sorted file with each of three line ends. Every search has its own program and
 * folder, so no report carries over.
 */
#include "duplicate_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "gmlw_options.h"
#include "gmlw_profile.h"
#include "program_run.h"
#include "sorted_file.h"
#include "step_program.h"
#include "string_lines.h"
#include "work_file_line.h"
#include "worker_pool.h"

namespace {

struct SearchResult {
  std::string report;
  DuplicateCounts counts;
  std::string screen;
};

// The search over the lines held as entries, or, where `lineEnd` is given, over a sorted file
// of them whose lines end so.
SearchResult Search(const std::vector<std::string>& lines, bool subsets, const char* lineEnd) {
  StepProgram s(GmlwProfile());
  s.program.state.version = "1.02";
  s.program.state.outputPath = ".\\";
  WorkerPool pool(3);
  StringLines source(lines);
  std::string text;
  // With a null line end the text has no breaks; the search is then given the held lines instead
  // of this file.
  for (const std::string& line : lines) text += line + (lineEnd ? lineEnd : "");
  s.folder.Write("SORTED.TXT", text);
  SortedFile file(s.program.files, "SORTED.TXT", lines.size());
  std::unique_ptr<SortedLines> held = source.Sorted(s.program.files, pool);
  SearchResult result;
  result.counts = SearchDuplicates(s.program, {"N", "Y", "N", "N", subsets ? "Y" : "N", "N"},
                                   lineEnd ? static_cast<SortedLines&>(file) : *held, pool);
  result.report = s.folder.Read("DUPES.TXT");
  result.screen = FrameText(s.terminal.LastFrame());
  return result;
}

// Sorted lines in runs of equal keys of many lengths, one of them as long as a few blocks of
// held lines; keys that hold others, so that subsets group too.
std::vector<std::string> RunsOfKeys(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::string> lines;
  int number = 0;
  for (int run = 0; run < 300; ++run) {
    // Run 150 has 9,000 lines. Of the others about one in four has 1 to 30, and the rest have 1 or
    // 2.
    int length = run == 150 ? 9000 : int(random() % 4 == 0 ? 1 + random() % 30 : 1 + random() % 2);
    // Odd runs keep their number and even ones take seven times theirs, which stays even, so no
    // two runs share a key. Run 1 gives KEY 1 and run 2 gives KEY 14, which starts with it.
    std::string key = "KEY " + std::to_string(run % 2 ? run : run * 7);
    for (int i = 0; i < length; ++i) {
      ++number;
      lines.push_back(ListWorkLine(key, "Title " + std::to_string(number), number, "DB\\"));
    }
  }
  // The runs are made in number order, but the search needs text order, where KEY 14 comes before
  // KEY 3.
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(DuplicateSearch, HeldLinesAndASortedFileGiveOneReportCountsAndScreen) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {ListWorkLine("ONLY", "Only", 1, ".\\")},
      {ListWorkLine("TWIN", "Twin", 1, ".\\"), ListWorkLine("TWIN", "twin", 2, ".\\")},
      RunsOfKeys(1),
      RunsOfKeys(2),
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    for (bool subsets : {false, true}) {
      SearchResult held = Search(cases[c], subsets, nullptr);
      for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE("case " + std::to_string(c) + (subsets ? ", subsets" : "") + ", line end " +
                     std::to_string(std::string(lineEnd).size()));
        SearchResult file = Search(cases[c], subsets, lineEnd);
        EXPECT_EQ(file.report, held.report);
        EXPECT_EQ(file.counts.titlesRead, held.counts.titlesRead);
        EXPECT_EQ(file.counts.duplicatesFound, held.counts.duplicatesFound);
        EXPECT_EQ(file.screen, held.screen);
      }
      // Cases 3 and 4 come from RunsOfKeys, so two searches that agree on finding nothing still
      // fail.
      if (c >= 3) {
        EXPECT_GT(held.counts.duplicatesFound, 0);
      }
      EXPECT_EQ(held.counts.titlesRead, (long long)cases[c].size());
    }
  }
}

}  // namespace
