/*
 * Draws the progress box on the screen of a scripted program and compares its cells with exact
 * text. Each test builds a StepProgram and puts a ProgressPanel on its program; path slots set in
 * the pathGrid decide the wording of the percentage row. ShowDatabase writes the lines above the
 * box, ShowLabels the box with its labels, and Update the two figures. Most checks read the screen
 * itself, while the last test counts the frames that reached the terminal.
 */
#include "progress_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats.h"
#include "gmlw_profile.h"
#include "step_program.h"

namespace {

// The ## in the activity is filled with the database number, right-aligned: 3 gives "File  3:".
ProgressLayout GatheringLayout() {
  ProgressLayout layout;
  layout.activity = "Building work file from Database File ##:";
  layout.counterLabel = "Titles gathered to process:              ";
  return layout;
}

// Adds up to a full 80-column row: 12 blanks, the left edge in column 13, 42 fill characters, the
// right edge in column 56 and 24 blanks.
std::string Box(char left, char fill, char right) {
  return std::string(12, ' ') + left + std::string(42, fill) + right + std::string(24, ' ');
}

// Resizing to 55 pads the text as far as the right edge in column 56; longer text would be cut
// there.
std::string Inside(const std::string& text) {
  std::string row = std::string(12, ' ') + char(186) + text;
  row.resize(55, ' ');
  return row + char(186) + std::string(24, ' ');
}

// The text may hold at most 80 characters, since the unsigned subtraction would wrap round for
// more.
std::string Padded(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

}  // namespace

TEST(ProgressPanel, OneDatabaseShowsTheColonAloneAndTwoAskForThePerDatabaseNote) {
  for (bool two : {false, true}) {
    StepProgram step(GmlwProfile());
    PathGrid& grid = step.program.state.pathGrid;
    grid.At(1, 1) = ".\\";
    grid.At(1, 2) = two ? "C:\\MM\\" : "";
    ProgressPanel panel(step.program, GatheringLayout());
    // A longer folder first: its line is rubbed out by the next one.
    panel.ShowDatabase("C:\\LONGER\\PATH\\", 1);
    panel.ShowDatabase(".\\", 3);
    panel.ShowLabels();
    panel.Update(1234, 12.5);
    const Screen& s = step.program.screen;
    std::vector<std::string> expected = {
        Padded("Building work file from Database File  3:"),
        Padded("     .\\INDEX.MME...               "),
        std::string(80, ' '),
        Box(char(201), char(205), char(187)),
        Inside(""),
        Inside(" Titles gathered to process:       1,234"),
        two ? Inside(" (% for this database only):       12.50%")
            : Inside(std::string(27, ' ') + ":       12.50%"),
        Inside(""),
        Box(char(200), char(205), char(188)),
    };
    // Row 6 is the first expected entry, so the box runs from row 9 to row 14, with the count in
    // row 11 and the percentage in row 12.
    for (int row = 6; row <= 14; ++row)
      EXPECT_EQ(s.RowText(row), expected[size_t(row - 6)]) << "row " << row << ", two " << two;
    EXPECT_EQ(s.Cell(9, 13).foreground, 7) << "the box is in the Normal colours";
  }
}

TEST(ProgressPanel, TheSecondSlotDecidesTheFormOfThePercentageRow) {
  struct Case {
    std::string secondSlot;
    bool perDatabase;
  } cases[] = {{"", false},        {".\\", false},   {"..\\UP\\", false}, {"1\\", false},
               {"C:\\MM\\", true}, {"\\MM\\", true}, {"/HOME/MM/", true}};
  for (const Case& c : cases) {
    StepProgram step(GmlwProfile());
    step.program.state.pathGrid.At(1, 2) = c.secondSlot;
    ProgressPanel panel(step.program, GatheringLayout());
    panel.ShowLabels();
    EXPECT_EQ(step.program.screen.Text(12, 15, 1), c.perDatabase ? "(" : " ") << c.secondSlot;
    EXPECT_EQ(step.program.screen.Text(12, 41, 1), ":");
    ProgressLayout always = GatheringLayout();
    always.alwaysSingle = true;
    // Clearing the first panel's row means that a "(" found afterwards can only come from the
    // alwaysSingle panel.
    step.program.screen.Cls();
    ProgressPanel(step.program, always).ShowLabels();
    EXPECT_EQ(step.program.screen.Text(12, 15, 1), " ") << c.secondSlot;
  }
}

// Each figure stands alone in its place: one too wide for its picture, written whole, leaves
// nothing behind when a narrower one follows.
TEST(ProgressPanel, FiguresMatchTheirPicturesAcrossTheirRange) {
  // One panel serves every pass, so each figure is written over the one before it. ShowLabels is
  // not called: a box edge in column 56 would fall inside both twelve-cell reads and stop the
  // trimming.
  StepProgram step(GmlwProfile());
  ProgressPanel panel(step.program, GatheringLayout());
  const long long counts[] = {0,       1,       999,      1000,      999999, 1000000,
                              1234567, 9999999, 10000000, 123456789, -1};
  const double percents[] = {0,       0.004,   0.005,  1.0 / 3 * 100, 2.0 / 3 * 100,
                             12.5,    99.994,  99.995, 99.999,        100,
                             999.994, 999.995, 1000,   123456.7,      -1};
  // For a blank string find_last_not_of gives npos, and adding 1 wraps to 0, so the whole text is
  // erased.
  auto trimmed = [](std::string text) { return text.erase(text.find_last_not_of(' ') + 1); };
  for (long long count : counts)
    for (double percent : percents) {
      panel.Update(count, percent);
      std::string countText = FormatPicture("#,###,###", double(count));
      std::string percentText = FormatPicture("###.##%", percent);
      EXPECT_EQ(trimmed(step.program.screen.Text(11, 45, 12)), countText);
      EXPECT_EQ(trimmed(step.program.screen.Text(12, 48, 12)), percentText) << percent;
    }
  // The loop compares the panel with FormatPicture's own output, so this line pins the overflow
  // form itself: eight digits in a seven-digit picture are written whole after a %.
  EXPECT_EQ(FormatPicture("#,###,###", 10000000), "%10,000,000");
}

TEST(ProgressPanel, UpdatesReachTheTerminalAtABoundedRate) {
  StepProgram step(GmlwProfile());
  ProgressPanel panel(step.program, GatheringLayout());
  panel.ShowLabels();
  // The scripted clock stands still, so a pass of any length may show the screen once only.
  for (long long n = 1; n <= 100000; ++n) panel.Update(n, double(n) / 1000);
  EXPECT_LE(step.terminal.Frames().size(), 1u);
  // A direct Show must add a frame even though the clock has not moved.
  step.program.Show();
  EXPECT_EQ(step.terminal.Frames().size(), 2u);
}
