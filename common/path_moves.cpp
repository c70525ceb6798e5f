/*
 * Moves the cursor of the path screen and changes the entries under it. The cursor is the window,
 * page and row in RunState, from which CursorSlot derives the grid slot. The single-step moves go
 * through CommitField first and stay where they are when validationFailed is set afterwards. The
 * page moves end in CompactGrid and set redrawPending, which the path screen's loop acts on before
 * it reads the next key.
 */
#include "path_moves.h"

#include "path_screen.h"
#include "path_text.h"
#include "path_validation.h"
#include "program.h"

namespace {

constexpr int kFieldEndColumn = 76;

bool InDatabaseWindow(const Program& program) {
  return program.state.currentWindow == Window::kDatabase;
}

int CursorSlot(const Program& program) {
  return (program.state.currentPage - 1) * PathGrid::kRows + program.state.currentRow;
}

void ToDatabaseWindow(Program& program) {
  program.state.currentWindow = Window::kDatabase;
  WritePathKeyLine(program);
}

}  // namespace

std::string& EntryUnderCursor(Program& program) {
  if (!InDatabaseWindow(program)) return program.state.outputPath;
  return program.state.pathGrid.Slot(CursorSlot(program));
}

void CommitField(Program& program, PathScreenState& state) {
  SectionScope scope(program, section::kChecks);
  FieldEditor& editor = state.editor;
  Screen& screen = program.screen;
  std::string text = CommittedPathText(editor.text);
  // The cursor column follows the change in length, one to the right when a separator was added,
  // and is blanked before the field is.
  editor.column += int(text.size()) - int(editor.text.size());
  screen.Locate(editor.row, editor.column);
  screen.Print(" ");
  screen.Locate(editor.row, editor.startColumn);
  // Blanks the field through column 76, so a shorter text leaves no old characters: from column 24
  // that is 53 blanks.
  screen.Print(std::string(size_t(kFieldEndColumn - editor.startColumn + 1), ' '));
  screen.Locate(editor.row, editor.startColumn);
  if (!IsCurrentFolderPath(text)) screen.Print(text);
  // Stored before the validation, which is given only a slot or nothing and not the text.
  EntryUnderCursor(program) = text;
  program.state.showMessages = true;
  if (InDatabaseWindow(program))
    ValidateEntry(program, CursorSlot(program));
  else
    ValidateOutput(program);
  editor.text.clear();
  editor.firstKey = true;
}

void MovePrevious(Program& program, PathScreenState& state) {
  SectionScope scope(program, section::kChecks);
  RunState& s = program.state;
  CommitField(program, state);
  if (s.validationFailed) return;
  if (!InDatabaseWindow(program)) {
    ToDatabaseWindow(program);
    return;
  }
  // An entry committed as empty is a gap: closing it is the whole move, and the cursor does not
  // also step back.
  if (EntryUnderCursor(program).empty()) {
    CompactGrid(program);
    state.redrawPending = true;
    return;
  }
  // Stepping up from row 1 aims at the last row of the page PageUp finds; if that page is not
  // full, CompactGrid brings the cursor up to its last entry.
  if (--s.currentRow == 0) {
    s.currentRow = PathGrid::kRows;
    PageUp(program, state);
  }
}

void MoveNext(Program& program, PathScreenState& state) {
  SectionScope scope(program, section::kChecks);
  RunState& s = program.state;
  CommitField(program, state);
  if (s.validationFailed) return;
  if (!InDatabaseWindow(program)) {
    ToDatabaseWindow(program);
    return;
  }
  if (!EntryUnderCursor(program).empty()) {
    if (++s.currentRow > PathGrid::kRows) {
      s.currentRow = 1;
      PageDown(program, state);
    }
    return;
  }
  // On the new empty row: on to page 1, unless an entry follows (an inserted gap).
  bool lastSlot = CursorSlot(program) == PathGrid::kSlots;
  // lastSlot is tested first, so that Slot is not asked for a number beyond kSlots.
  if (lastSlot || s.pathGrid.Slot(CursorSlot(program) + 1).empty()) {
    s.currentRow = 1;
    PageDown(program, state);
  }
}

void PageUp(Program& program, PathScreenState& state) {
  SectionScope scope(program, section::kChecks);
  RunState& s = program.state;
  // Skips pages whose first row is empty. Page 1 is accepted even when empty, which ends the
  // search.
  while (!s.validationFailed) {
    s.currentPage = s.currentPage == 1 ? PathGrid::kPages : s.currentPage - 1;
    if (!s.pathGrid.At(s.currentPage, 1).empty() || s.currentPage == 1) {
      CompactGrid(program);
      state.redrawPending = true;
      return;
    }
  }
}

void PageDown(Program& program, PathScreenState& state) {
  SectionScope scope(program, section::kChecks);
  RunState& s = program.state;
  while (!s.validationFailed) {
    s.currentPage = s.currentPage == PathGrid::kPages ? 1 : s.currentPage + 1;
    // Page 1 is tested first, because it has no page before it whose last row could be looked at.
    if (s.currentPage == 1 || !s.pathGrid.At(s.currentPage, 1).empty() ||
        !s.pathGrid.At(s.currentPage - 1, PathGrid::kRows).empty()) {
      CompactGrid(program);
      state.redrawPending = true;
      return;
    }
  }
}

void CompactGrid(Program& program) {
  SectionScope scope(program, section::kChecks);
  RunState& s = program.state;
  int gap = 1;
  // gap is the next slot to fill and never runs ahead of slot. From a, empty, b, c it moves b to 2
  // and c to 3 and clears 4. An entry already in place is left alone, as moving it onto itself and
  // clearing it would lose it.
  for (int slot = 1; slot <= PathGrid::kSlots; ++slot) {
    std::string& entry = s.pathGrid.Slot(slot);
    if (entry.empty()) continue;
    if (slot != gap) {
      s.pathGrid.Slot(gap) = std::move(entry);
      entry.clear();
    }
    ++gap;
  }
  if (!s.pathGrid.At(s.currentPage, s.currentRow).empty()) return;
  s.currentRow = 1;
  for (int row = PathGrid::kRows; row >= 1; --row) {
    if (!s.pathGrid.At(s.currentPage, row).empty()) {
      s.currentRow = row;
      break;
    }
  }
}

void InsertEntry(Program& program, PathScreenState& state) {
  SectionScope scope(program, section::kChecks);
  PathGrid& grid = program.state.pathGrid;
  // With every slot in use there is no room: moving on would drop the last entry unseen.
  if (!grid.Slot(PathGrid::kSlots).empty()) return;
  CommitField(program, state);
  int cursor = CursorSlot(program);
  // Runs from the last slot down, so each entry is copied before its slot is overwritten. With the
  // cursor on 4, entry 4 ends in 5.
  for (int slot = PathGrid::kSlots; slot > cursor; --slot) grid.Slot(slot) = grid.Slot(slot - 1);
  grid.Slot(cursor).clear();
  state.redrawPending = true;
}
