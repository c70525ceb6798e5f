/*
 * Lets the user edit the output folder and the database folders, one field at a time, until F5
 * finds all paths valid or ESC aborts. PathScreen redraws if asked, loads the editor from the
 * stored entry, reads a key and offers it to EditKey; a key that is not consumed there goes to
 * Act. Typed text lives in the editor until CommitField stores it, and a redraw loads the editor
 * afresh, so actions that should keep the text commit first. The cursor's window, page and row and
 * the validationFailed flag are shared through the program state.
 */
#include "path_screen.h"

#include <optional>
#include <string>

#include "ascii_case.h"
#include "formats.h"
#include "frames.h"
#include "keys.h"
#include "path_check.h"
#include "path_help.h"
#include "path_moves.h"
#include "path_text.h"
#include "path_validation.h"
#include "pieces.h"
#include "program.h"
#include "prompt.h"

namespace {

// The label "Database File ##:" is 17 characters wide: from column 6 it ends in column 22, which
// leaves one blank before the entry.
constexpr int kDatabaseColumn = 24;
constexpr int kOutputRow = 6;
constexpr int kLabelColumn = 6;

// Row 1 of a page falls on screen row 9, clear of the output box, which ends on row 7.
int DatabaseRow(int row) {
  return 8 + row;
}

// A row shows its label when it holds an entry, when it is row 1, or when it is the new row
// under the last entry with the cursor on it (and no row above it failed).
bool ShowsLabel(const Program& program, int row, bool pageFailed) {
  // Row 1 returns at once, so the look at row - 1 below never asks for a row 0.
  const RunState& s = program.state;
  if (!s.pathGrid.At(s.currentPage, row).empty() || row == 1) return true;
  return row == s.currentRow && !s.pathGrid.At(s.currentPage, row - 1).empty() && !pageFailed;
}

void DrawOutputField(Program& program) {
  SectionScope scope(program, section::kPathOutput);
  RunState& s = program.state;
  Screen& screen = program.screen;
  DrawBox(program, 5, 4, 7, 77, BoxStyle::kSingle);
  program.Colours(s.colours.highlight);
  screen.Locate(kOutputRow, kLabelColumn);
  screen.Print(program.profile.outputLabel);
  program.Colours(s.colours.normal);
  screen.Locate(kOutputRow, program.profile.outputColumn);
  // The current folder is not printed; ValidateOutput prints the profile's hint in its place. It
  // writes from where the cursor stands, so it has to follow this line directly.
  if (!IsCurrentFolderPath(s.outputPath)) screen.Print(s.outputPath);
  Window window = s.currentWindow;
  s.currentWindow = Window::kOutput;
  // Switched on again here, because the F5 check turns messages off.
  s.showMessages = true;
  ValidateOutput(program);
  s.currentWindow = window;
}

void DrawDatabaseRows(Program& program) {
  SectionScope scope(program, section::kPathRows);
  RunState& s = program.state;
  Screen& screen = program.screen;
  Window window = s.currentWindow;
  s.currentWindow = Window::kDatabase;
  bool pageFailed = false;
  for (int row = 1; row <= PathGrid::kRows; ++row) {
    int slot = (s.currentPage - 1) * PathGrid::kRows + row;
    if (ShowsLabel(program, row, pageFailed)) {
      program.Colours(s.colours.highlight);
      screen.Locate(DatabaseRow(row), kLabelColumn);
      screen.Print(FormatPicture("Database File ##:", slot));
      program.Colours(s.colours.normal);
    }
    screen.Locate(DatabaseRow(row), kDatabaseColumn);
    const std::string& entry = s.pathGrid.Slot(slot);
    if (!entry.empty() && !IsCurrentFolderPath(entry)) screen.Print(entry);
    s.showMessages = true;
    // Empty rows are validated too: an empty slot 1 either becomes ".\" or brings up the request
    // for a location. The cursor must already be on the row, since the messages are placed
    // relative to it.
    ValidateEntry(program, slot);
    // Each ValidateEntry clears validationFailed first, so a failure further up is remembered
    // here. After the loop the flag speaks for the last row only.
    if (s.validationFailed) pageFailed = true;
  }
  s.currentWindow = window;
}

void Redraw(Program& program, PathScreenState& state) {
  SectionScope scope(program, section::kPathScreen);
  RunState& s = program.state;
  const ColourScheme& c = s.colours;
  Screen& screen = program.screen;
  StartBlink(program, state.editor.row, state.editor.column, "_", " ");
  BoxedFrame(program);
  screen.Locate(4, 6);
  WritePieces(program, {{"Please enter the paths for the following Files:", true},
                        {program.profile.headingExample}});
  // Messages off together with a failure is the trace a failed F5 check leaves. It has to be
  // tested before the fields are drawn, because drawing them switches messages on and sets the
  // flag anew.
  if (!s.showMessages && s.validationFailed) {
    s.validationFailed = false;
    screen.Locate(3, 6);
    WritePieces(program, {{"You can not proceed until all path errors have been corrected!", true}},
                c.HighlightBlink());
  }
  screen.Locate(20, 6);
  WritePieces(
      program,
      {{"(use "}, {"arrows/TAB/Backspace/Home/End/PG UP/PG DN/INS/DEL", true}, {" to navigate)"}});
  screen.Locate(21, 4);
  WritePieces(program,
              {{"Once the filespecs are correct, Press "},
               {"<F5>", true},
               {" to "},
               {"Continue", true},
               {" with the program."}},
              c.HighlightBlink());
  DrawOutputField(program);
  DrawDatabaseRows(program);
  WritePathKeyLine(program);
  // Makes PathScreen load the editor from the stored entry before the next key.
  state.editor.firstKey = true;
  state.redrawPending = false;
}

// Before a key: a field entered afresh holds the stored entry.
void LoadEditor(Program& program, PathScreenState& state) {
  const RunState& s = program.state;
  bool database = s.currentWindow == Window::kDatabase;
  int row = database ? DatabaseRow(s.currentRow) : kOutputRow;
  int column = database ? kDatabaseColumn : program.profile.outputColumn;
  EnterField(state.editor, EntryUnderCursor(program), row, column);
}

// The F5 check after the field being edited is committed. On a failure the screen is redrawn
// with the banner and the cursor on the first failing entry.
bool CheckAllPaths(Program& program, PathScreenState& state) {
  SectionScope scope(program, section::kChecks);
  // CheckEveryPath reads the stored entries, not the editor, so the text being edited has to be
  // stored first.
  CommitField(program, state);
  if (CheckEveryPath(program)) return true;
  state.redrawPending = true;
  return false;
}

void RestoreDefaultPaths(Program& program) {
  SectionScope scope(program, section::kChecks);
  RunState& s = program.state;
  s.pathGrid = PathGrid{};
  // Without an index in the current folder slot 1 stays empty, and the redraw asks for a location.
  if (CurrentFolderHoldsIndex(program)) s.pathGrid.Slot(1) = ".\\";
  s.outputPath = ".\\";
  s.currentWindow = Window::kOutput;
  s.currentPage = s.currentRow = 1;
  // Otherwise a failure left by an F5 check would bring up its banner over the fresh paths.
  s.validationFailed = false;
}

void GoToLastEntry(Program& program) {
  RunState& s = program.state;
  s.currentWindow = Window::kDatabase;
  // Where the cursor stays when the grid is empty. Otherwise the search from the last slot down
  // stops at the first entry it meets, even if there are gaps before it.
  s.currentPage = s.currentRow = 1;
  for (int slot = PathGrid::kSlots; slot >= 1; --slot) {
    if (!s.pathGrid.Slot(slot).empty()) {
      s.currentPage = (slot - 1) / PathGrid::kRows + 1;
      s.currentRow = (slot - 1) % PathGrid::kRows + 1;
      return;
    }
  }
}

// The screen's choice when the key leaves it; nothing while it stays.
std::optional<Choice> Act(Program& program, PathScreenState& state, int index) {
  SectionScope scope(program, section::kPathAction);
  RunState& s = program.state;
  // Taken before the key is acted on, so F3 switches away from the window in which the key was
  // pressed.
  bool database = s.currentWindow == Window::kDatabase;
  using namespace key_index;
  if (index == kEsc) return Choice::kAbort;  // the text being edited is not committed
  if (index == kBackspace || MovesBack(index)) {
    MovePrevious(program, state);
  } else if (MovesOn(index)) {
    MoveNext(program, state);
  } else if (index == kEnter) {
    MoveNext(program, state);
    state.redrawPending = true;
  } else if (index == kF1) {
    CommitField(program, state);
    PathHelpPage(program);
    state.redrawPending = true;
  } else if (index == kF3) {
    CommitField(program, state);
    // A field that fails its check keeps the cursor; the redraw then shows its message, or the key
    // line for the other window.
    if (!s.validationFailed) s.currentWindow = database ? Window::kOutput : Window::kDatabase;
    state.redrawPending = true;
  } else if (index == kF5) {
    // On a failure CheckAllPaths has already asked for the redraw, and the screen stays.
    if (CheckAllPaths(program, state)) return Choice::kParameters;
  } else if (index == kF9) {
    // No commit here: the text being edited is dropped along with the stored paths.
    RestoreDefaultPaths(program);
    state.redrawPending = true;
  } else if (index == kPgUp) {
    PageUp(program, state);
    state.redrawPending = true;
  } else if (index == kPgDn) {
    PageDown(program, state);
    state.redrawPending = true;
  } else if (index == kHome) {
    CommitField(program, state);
    if (!s.validationFailed) {
      s.currentPage = s.currentRow = 1;
      // Home goes to the first database entry, also from the output window.
      s.currentWindow = Window::kDatabase;
    }
    state.redrawPending = true;
  } else if (index == kEnd) {
    CommitField(program, state);
    if (!s.validationFailed) GoToLastEntry(program);
    state.redrawPending = true;
  } else if (index == kIns) {
    if (!database) {
      // The redraw validates the output path, and an empty one becomes ".\" there.
      s.outputPath.clear();
      state.redrawPending = true;
    } else if (!EntryUnderCursor(program).empty() && !s.validationFailed) {
      InsertEntry(program, state);
    }
  } else if (index == kDel) {
    if (!database) {
      s.outputPath = ".\\";
    } else {
      // The entry is cleared without a commit, since its text is to go anyway; CompactGrid then
      // closes the gap this leaves.
      EntryUnderCursor(program).clear();
      CompactGrid(program);
    }
    state.redrawPending = true;
  }
  return std::nullopt;
}

}  // namespace

void WritePathKeyLine(Program& program) {
  const RunState& s = program.state;
  // Names the window F3 leads to, not the current one, so the line has to be written again when
  // the window changes.
  std::string window =
      s.currentWindow == Window::kOutput ? "=Database Window  " : "=Output Window  ";
  program.screen.Locate(25, 1);
  WritePieces(program, {{"  "},
                        {"<ESC>", true},
                        {"=Abort  "},
                        {"<F1>", true},
                        {"=Help  "},
                        {"<F3>", true},
                        {window},
                        {"<F5>", true},
                        {"=Parameters  "},
                        {"<F9>", true},
                        {"=Defaults  "}});
}

Choice PathScreen(Program& program) {
  PathScreenState state;
  for (;;) {
    if (state.redrawPending) Redraw(program, state);
    // Comes after the redraw, which sets firstKey, so both happen in the same pass; on the first
    // pass redrawPending starts out true.
    if (state.editor.firstKey) LoadEditor(program, state);
    std::string key;
    {
      SectionScope scope(program, section::kPathWait);
      BlinkState& blink = program.state.blink;
      // Copied before each key, so that the blink stands where the editor is now.
      blink.row = state.editor.row;
      blink.column = state.editor.column;
      key = UpperAscii(ReadKeyBlinking(program, Paste::kTyped));
    }
    EditOutcome outcome;
    {
      SectionScope scope(program, section::kPathKeyLookup);
      outcome = EditKey(program, state.editor, key);
    }
    if (!outcome.consumed) {
      if (std::optional<Choice> choice = Act(program, state, outcome.keyIndex)) return *choice;
    }
    // A key that left an empty new row, or a failed check, shows the whole screen again.
    const RunState& s = program.state;
    // The failure may come from a commit inside Act. The redraw validates the entries on the page
    // again and so shows the messages behind them.
    if (!state.redrawPending &&
        ((state.editor.text.empty() && EntryUnderCursor(program).empty()) || s.validationFailed))
      state.redrawPending = true;
  }
}
