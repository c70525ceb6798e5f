#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "comparison_key.h"
#include "duplicate_search.h"
#include "failing_file_system.h"
#include "gmlw_options.h"
#include "gmlw_profile.h"
#include "process_threads.h"
#include "program_run.h"
#include "recipe_files.h"
#include "recipe_folders.h"
#include "sorted_file.h"
#include "step_program.h"
#include "system_info.h"
#include "work_file_gathering.h"
#include "work_file_line.h"
#include "worker_pool.h"

namespace {

// A text of blanks only becomes empty: npos plus 1 wraps to 0.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct GmlwStep : StepProgram {
  GmlwStep() : StepProgram(GmlwProfile()) { program.state.version = "1.02"; }
};

// A frame's text from a column on (1-based), for count columns.
std::string FrameCells(const TextFrame& frame, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c)
    text += char(frame[size_t(row - 1)][size_t(c - 1)].byte);
  return text;
}

// The last panel the gathering showed, before the sort step's screen.
const TextFrame& GatheringFrame(const ScriptedTerminal& terminal) {
  return terminal.Frames()[terminal.Frames().size() - 2];
}

// The gathering and the sort with the duplicate search's default options; the lines in order.
std::vector<std::string> GatheredLines(Program& program) {
  WorkerPool pool(3);
  SortedCollection sorted = GatherSortedWorkLines(
      program, {[](std::string_view title, char* out) { return ComparisonKey(title, {}, out); }},
      pool, kCollectionSortMemory);
  std::unique_ptr<LineCursor> cursor = sorted.lines->Cursor(pool, 0, LineForm::kAsSorted);
  std::vector<std::string> lines;
  while (cursor->Next()) lines.emplace_back(cursor->LineAt(cursor->Mark()));
  EXPECT_EQ(sorted.Count(), (long long)lines.size());
  return lines;
}

// The panel as the last database leaves it: its entry's row on its page, the single-database
// form when page 1, row 2 is empty, and the percentage of the last recipe gathered.
TEST(Gathering, PanelAndLinesFollowTheVisitingRule) {
  GmlwStep s;
  WriteTwoDatabases(s.folder);
  s.folder.Write("INDEX.MME", TestIndex({{"Apple Pie"}, {"Apple Pie", {}, 30000}}));
  PathGrid& grid = s.program.state.pathGrid;
  grid.At(1, 1) = "MAINS\\";
  grid.At(1, 3) = ".\\MAINS\\";  // the same folder once more: visited once
  grid.At(2, 3) = ".\\INDEX.MME";
  std::vector<std::string> lines = GatheredLines(s.program);
  ASSERT_EQ(lines.size(), 12u);
  const TextFrame& panel = GatheringFrame(s.terminal);
  EXPECT_EQ(Trimmed(FrameCells(panel, 6, 1, 80)), "Building work file from Database File  3:");
  EXPECT_EQ(Trimmed(FrameCells(panel, 7, 1, 80)), "     .\\INDEX.MME...");
  EXPECT_EQ(FrameCells(panel, 11, 15, 39), "Titles gathered to process:          12");
  EXPECT_EQ(FrameCells(panel, 12, 41, 14), ":       66.67%");
  EXPECT_EQ(FrameCells(panel, 9, 13, 1), "\xC9");
  EXPECT_EQ(FrameCells(panel, 14, 56, 1), "\xBC");
  // An empty title first; the current folder's recipe beside the other folder's of its title.
  EXPECT_EQ(lines[0], std::string(120, ' ') + "     9    MAINS\\");
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has(ListWorkLine("APPLE PIE", "Apple Pie", 1, ".\\")));
  EXPECT_TRUE(has(ListWorkLine("APPLE PIE", "APPLE PIE", 1, "MAINS\\")));
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  EXPECT_EQ(grid.At(2, 3), ".\\");
}

TEST(Gathering, ManyRecordsKeepTheirOrder) {
  // Enough recipes for several blocks in several databases, so the parts gathered at once are
  // written back in order.
  GmlwStep s;
  std::vector<TestRecipe> recipes;
  for (int i = 0; i < 5000; ++i)
    recipes.push_back({"Recipe " + std::to_string(i), {}, i % 7 ? 0 : 30000});
  s.folder.Write("A/INDEX.MME", TestIndex(recipes));
  s.folder.Write("B/INDEX.MME", TestIndex({}));
  s.folder.Write("C/INDEX.MME", TestIndex(recipes, std::string(633, 'T')));
  s.program.state.pathGrid.At(1, 1) = "A\\";
  s.program.state.pathGrid.At(1, 2) = "B\\";
  s.program.state.pathGrid.At(9, 10) = "C\\";
  std::vector<std::string> lines = GatheredLines(s.program);
  std::vector<std::string> expected;
  for (const char* folder : {"A\\", "C\\"})
    for (int i = 0; i < 5000; ++i)
      if (i % 7)
        expected.push_back(ListWorkLine("RECIPE " + std::to_string(i),
                                        "Recipe " + std::to_string(i), i + 1, folder));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
  const TextFrame& panel = GatheringFrame(s.terminal);
  EXPECT_EQ(Trimmed(FrameCells(panel, 6, 1, 80)), "Building work file from Database File 10:");
  EXPECT_EQ(FrameCells(panel, 12, 15, 40), "(% for this database only):      100.00%");
}

TEST(DuplicateSearch, ScreenShowsTheFiguresOfItsLastUpdate) {
  ProgramRun run(GmlwProfile());
  WriteTwoDatabases(run.folder);
  run.folder.Write("GMLW.PRM",
                   SettingsText({"N", "Y", "N", "N", "N", "N"}, ".\\", {"SOUPS\\", "MAINS\\"}));
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0);
  const TextFrame* search = nullptr;
  for (const TextFrame& frame : run.terminal.Frames())
    if (FrameText(frame).find("\n\n\n\n\nFinding duplicates:\n") != std::string::npos)
      search = &frame;
  ASSERT_NE(search, nullptr);
  std::vector<std::string> rows;
  std::string text = FrameText(*search);
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    rows.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  const std::string zucchini = "Zucchini Bread";
  EXPECT_EQ(rows[9].substr(1), std::string(12, ' ') + zucchini + std::string(52, ' ') + "\xBA");
  EXPECT_EQ(rows[11].substr(13, zucchini.size()), zucchini);
  EXPECT_EQ(rows[15].substr(13, 37), "               Titles read:        20");
  EXPECT_EQ(rows[16].substr(13, 38), "                          :     95.24%");
  EXPECT_EQ(rows[18].substr(13, 37), "Potential duplicates found:         5");
  EXPECT_EQ(rows[19].substr(13, 38), "                          :     23.81%");
  EXPECT_EQ(rows[8], "\xC9" + std::string(78, '\xCD') + "\xBB");
  EXPECT_EQ(rows[20], "\xC8" + std::string(78, '\xCD') + "\xBC");
}

// A failure ends the run with the error report of the step it happened in.
TEST(GmlwRun, FailuresReportTheirStepsSection) {
  struct Case {
    std::string operation, path;
    int code;
    const char* section;
  } cases[] = {
      {"read", "MAINS\\INDEX.MME", ErrorCode::kFileNotFound, "3100"},
      {"write", ".\\DUPES.TXT", ErrorCode::kPermissionDenied, "3400"},
      {"write", ".\\TITLES.TXT", ErrorCode::kDiskFull, "3300"},
  };
  for (const Case& c : cases) {
    ProgramRun run(GmlwProfile());
    WriteTwoDatabases(run.folder);
    run.folder.Write("GMLW.PRM",
                     SettingsText({"Y", "Y", "N", "N", "N", "N"}, ".\\", {"SOUPS\\", "MAINS\\"}));
    std::atomic<bool> armed = false;  // the index is read on several threads
    FailingFileSystem failing(
        run.files, [&](const std::string& operation, const std::string& path) {
          // Armed once processing has begun, so the path checks before it pass (the start
          // only looks for stale work files).
          if (path == "TMP001.TXT" && operation != "identity") armed = true;
          return armed && operation == c.operation && path == c.path ? c.code : 0;
        });
    run.fileSystem = &failing;
    StartProcessing(run.terminal);
    EXPECT_EQ(run.Run(), 1) << c.path;
    std::string report = FrameText(run.terminal.LastFrame());
    EXPECT_NE(report.find("An error has occured:  " + std::to_string(c.code) +
                          " ,in section:  " + c.section),
              std::string::npos)
        << c.path << "\n"
        << report;
    EXPECT_FALSE(run.folder.Exists("TMP001.SRT")) << c.path;
  }
}

// One set of threads for the whole run, the pool's, which hold the interrupts: the same ones
// while the gathering starts, when the sort is done and when the titles list starts.
TEST(GmlwRun, EveryStepWorksOnTheRunsOneSetOfThreads) {
  ProgramRun run(GmlwProfile());
  WriteTwoDatabases(run.folder);
  run.folder.Write("GMLW.PRM",
                   SettingsText({"Y", "Y", "N", "N", "N", "N"}, ".\\", {"SOUPS\\", "MAINS\\"}));
  std::vector<std::vector<ProcessThread>> seen;
  FailingFileSystem watching(run.files, [&](const std::string& operation, const std::string& path) {
    if ((operation == "write" && (path == "TMP001.TXT" || path == ".\\TITLES.TXT")) ||
        (operation == "delete" && path == "TMP001.TXT"))
      seen.push_back(ProcessThreads());
    return 0;
  });
  run.fileSystem = &watching;
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0);
  ASSERT_EQ(seen.size(), 3u);
  if (seen[0].empty()) GTEST_SKIP() << "the system does not show the process's threads";
  for (const std::vector<ProcessThread>& threads : seen) {
    EXPECT_EQ(threads.size(), size_t(UsableCores()));
    EXPECT_TRUE(threads[0].caller && !threads[0].holdsInterrupts);
    for (size_t t = 1; t < threads.size(); ++t) EXPECT_TRUE(threads[t].holdsInterrupts) << t;
  }
}

// An index that became a folder after the path check ends the gathering with its name below the
// error, as every other failing file.
TEST(GmlwRun, AnIndexThatCannotBeOpenedIsNamedInTheReport) {
  ProgramRun run(GmlwProfile());
  WriteTwoDatabases(run.folder);
  run.folder.Write("GMLW.PRM",
                   SettingsText({"N", "Y", "N", "N", "N", "N"}, ".\\", {"SOUPS\\", "MAINS\\"}));
  FailingFileSystem replacing(run.files, [&](const std::string&, const std::string& path) {
    if (path == "TMP001.TXT" && run.folder.Exists("MAINS/INDEX.MME")) {
      std::remove(run.folder.PathOf("MAINS/INDEX.MME").c_str());
      run.folder.MakeFolder("MAINS/INDEX.MME");
    }
    return 0;
  });
  run.fileSystem = &replacing;
  StartProcessing(run.terminal);
  EXPECT_EQ(run.Run(), 1);
  std::string report = FrameText(run.terminal.LastFrame());
  EXPECT_NE(report.find(" ,in section:  3100"), std::string::npos) << report;
  EXPECT_NE(report.find("while working on MAINS\\INDEX.MME"), std::string::npos) << report;
}

// Where the sort spilled its runs, a sorted work file that is missing ends the search in its
// section.
TEST(GmlwRun, TheSearchOfASpilledSortNeedsItsSortedFile) {
  GmlwStep s;
  try {
    WorkerPool pool(2);
    SortedFile sorted(s.program.files, "TMP001.SRT", 1);
    SearchDuplicates(s.program, {"N", "Y", "N", "N", "N", "N"}, sorted, pool);
    ADD_FAILURE() << "no failure";
  } catch (const TrappedError& error) {
    EXPECT_EQ(error.code, ErrorCode::kFileNotFound);
  }
  EXPECT_EQ(s.program.state.section, 3400);
}

}  // namespace
