#pragma once

#include <string>

#include "field_editor.h"

struct Program;

// What the path screen keeps between two keys: the field being edited, and whether the key
// being handled ends in a redraw of the whole screen.
struct PathScreenState {
  FieldEditor editor;
  bool redrawPending = true;
};

// The entry under the cursor: OutputPath in the output window, else the slot of the cursor.
std::string& EntryUnderCursor(Program& program);

// The cursor leaves the field: the text is completed (a trailing separator), redrawn, stored
// and validated; the editor starts afresh on the next key.
void CommitField(Program& program, PathScreenState& state);

// The cursor moves back or on, after the field has been committed and passed its check.
void MovePrevious(Program& program, PathScreenState& state);
void MoveNext(Program& program, PathScreenState& state);

// The previous or next page in use (and, after a full page, the next empty one).
void PageUp(Program& program, PathScreenState& state);
void PageDown(Program& program, PathScreenState& state);

// Closes the gaps between entries, keeping their order; a cursor left on an empty slot goes
// to the last entry of its page.
void CompactGrid(Program& program);

// Makes room for a new entry at the cursor.
void InsertEntry(Program& program, PathScreenState& state);
