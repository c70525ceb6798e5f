/*
 * Runs the duplicate search over the same sorted work file in one pass and in pieces on several
 * threads, and wants the same report, counts and last screen from both. Each search gets a fresh
 * program and folder, so only the tuning differs between two results.
 */
#include <gtest/gtest.h>

#include <random>

#include "duplicate_search.h"
#include "finder_options.h"
#include "gmlw_profile.h"
#include "program_run.h"
#include "step_program.h"
#include "work_file_line.h"

namespace {

struct SearchResult {
  std::string report;
  DuplicateCounts counts;
  std::string screen;
};

SearchResult Search(const std::string& sorted, const SearchTuning& tuning) {
  StepProgram s(GemlowProfile());
  s.program.state.version = "1.02";
  s.program.state.outputPath = ".\\";
  s.folder.Write("TMP001.SRT", sorted);
  SearchResult result;
  // The line count of 1000 is the same for every file and tuning, so figures derived from it stay
  // comparable.
  result.counts = SearchDuplicates(s.program, {"N", "Y", "N", "N", "N", "N"}, 1000, tuning);
  result.report = s.folder.Read("DUPES.TXT");
  result.screen = FrameText(s.terminal.LastFrame());
  return result;
}

// Runs of equal keys of many lengths, one of them longer than a whole window.
std::string RunsOfKeys(unsigned seed, const char* lineEnd) {
  std::mt19937 random(seed);
  std::string text;
  int number = 0;
  for (int run = 0; run < 300; ++run) {
    // Run 150 has 400 lines of at least 133 characters, over 53,000 bytes against the 4096 in the
    // tuning, so its group must be joined across pieces.
    int length = run == 150 ? 400 : int(random() % 4 == 0 ? 1 + random() % 30 : 1 + random() % 2);
    // Odd runs keep their number and even ones give an even multiple of 7 (0, 1, 14, 3, 28), so no
    // two runs share a key.
    std::string key = "KEY " + std::to_string(run % 2 ? run : run * 7);
    for (int i = 0; i < length; ++i) {
      ++number;
      text += ListWorkLine(key, "Title " + std::to_string(number), number, "DB\\") + lineEnd;
    }
  }
  return text;
}

TEST(ExactRunSearch, SameReportCountsAndScreenAsTheOnePassSearch) {
  std::vector<std::string> files = {
      "",
      ListWorkLine("ONLY", "Only", 1, ".\\") + "\r\n",
      ListWorkLine("TWIN", "Twin", 1, ".\\") + "\r\n" + ListWorkLine("TWIN", "twin", 2, ".\\"),
      RunsOfKeys(1, "\r\n"),
      RunsOfKeys(2, "\n"),
      RunsOfKeys(3, "\r"),
  };
  for (size_t f = 0; f < files.size(); ++f) {
    SearchResult onePass = Search(files[f], {1, 0});
    for (int threads : {2, 5}) {
      SearchResult pieces = Search(files[f], {threads, 4096});
      EXPECT_EQ(pieces.report, onePass.report) << "file " << f << ", " << threads << " threads";
      EXPECT_EQ(pieces.counts.titlesRead, onePass.counts.titlesRead) << f;
      EXPECT_EQ(pieces.counts.duplicatesFound, onePass.counts.duplicatesFound) << f;
      EXPECT_EQ(pieces.screen, onePass.screen) << f;
    }
  }
}

}  // namespace
