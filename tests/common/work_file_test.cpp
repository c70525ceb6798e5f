/*
 * Drives the work file through its cycle on a program with a test terminal and folder:
 * ResetWorkFile leaves an empty TMP001.TXT, SortStep runs the sort callback and then removes that
 * file, and DeleteSortedWorkFile removes TMP001.SRT. The callbacks here sort nothing, so the tests
 * see only what the steps themselves do to the screen and the files. SortStep needs the reset
 * before it, as its work file must still exist when the sort ends.
 */
#include "work_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gmlw_profile.h"
#include "program.h"
#include "step_program.h"
#include "tndr_profile.h"

namespace {

// Rows count from 1, as on the screen, while the frame's index starts at 0; trailing blanks are
// dropped so that a blank row compares equal to an empty string.
std::string RowText(const TextFrame& frame, int row) {
  std::string text;
  for (const TextCell& cell : frame[size_t(row - 1)]) text += char(cell.byte);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct Cycle : StepProgram {
  explicit Cycle(ProgramProfile p) : StepProgram(std::move(p)) { program.state.version = "1.02"; }
};

TEST(WorkFile, SortStepShowsItsScreenWhileSortingThenClearsIt) {
  for (ProgramProfile profile : {GmlwProfile(), TndrProfile()}) {
    Cycle cycle(profile);
    ResetWorkFile(cycle.program);
    TextFrame shown{};
    int cursorRow = 0, cursorColumn = 0;
    // The screen as the sort runs.
    SortStep(cycle.program, 1234567, [&] {
      // Copied inside the callback, since the sort screen is cleared once SortStep goes on.
      shown = cycle.terminal.LastFrame();
      cursorRow = cycle.program.screen.Row();
      cursorColumn = cycle.program.screen.Column();
    });

    std::vector<std::string> expected(25);
    // Taken from the frame itself, so the loop below cannot fail on row 1; the header's start is
    // checked on its own afterwards.
    expected[0] = RowText(shown, 1);
    expected[4] = "Sorting 1,234,567 titles in the work file...";
    expected[16] = "Please note that the above sort program is shareware. If you continue to";
    expected[17] = "use it please consider registering the sort program with the author. The";
    expected[18] = "authors of " + profile.displayName +
                   " have attempted to come up with an algorythm which is";
    expected[19] = "acceptable, but ours takes 50 times longer to process!";
    for (int row = 1; row <= 25; ++row)
      EXPECT_EQ(RowText(shown, row), expected[size_t(row - 1)]) << profile.shortName << row;
    EXPECT_EQ(expected[0].rfind(profile.headerBefore + "1.02", 0), 0u);
    EXPECT_EQ(cursorRow, 6);
    EXPECT_EQ(cursorColumn, 1);

    EXPECT_TRUE(cycle.folder.List().empty());
    cycle.program.Show();
    const TextFrame& after = cycle.terminal.LastFrame();
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(RowText(after, row), "") << row;
    EXPECT_EQ(cycle.program.screen.Row(), 4);
  }
}

TEST(WorkFile, TheCycleFromResetToTheEndOfTheRun) {
  Cycle cycle(GmlwProfile());
  cycle.folder.MakeFolder("LISTS");
  cycle.program.state.outputPath = "LISTS\\";  // the work files stay in the current folder
  cycle.folder.Write("TMP001.TXT", "left from an earlier run\r\n");
  cycle.folder.Write("TMP001.SRT", "an earlier sorted file\r\n");
  ResetWorkFile(cycle.program);
  EXPECT_EQ(cycle.folder.Read("TMP001.TXT"), "");
  // A cycle that gathered nothing still has its sort step.
  bool sorted = false;
  SortStep(cycle.program, 0, [&] { sorted = true; });
  EXPECT_TRUE(sorted);
  // SortStep removed the TXT file but left the earlier SRT, which goes only with
  // DeleteSortedWorkFile.
  EXPECT_EQ(cycle.folder.List(), (std::vector<std::string>{"LISTS", "TMP001.SRT"}));
  DeleteSortedWorkFile(cycle.program);
  EXPECT_EQ(cycle.folder.List(), std::vector<std::string>{"LISTS"});
  EXPECT_TRUE(cycle.folder.List("LISTS").empty());
  DeleteSortedWorkFile(cycle.program);  // nothing to delete is no failure
}

TEST(WorkFile, AWorkFileThatIsGoneWhenTheSortStepEndsIsFileNotFound) {
  Cycle cycle(TndrProfile());
  cycle.folder.Write("TMP001.SRT", "an earlier sorted file\r\n");
  try {
    SortStep(cycle.program, 3, [] {});
    // Without this, a SortStep that returned normally would pass the test.
    ADD_FAILURE() << "no failure reported";
  } catch (const TrappedError& error) {
    EXPECT_EQ(error.code, 53);
  }
  EXPECT_EQ(cycle.folder.List(), std::vector<std::string>{"TMP001.SRT"});
}

}  // namespace
