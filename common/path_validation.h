#pragma once

struct Program;

// The checks of the path screen. Each sets or clears ValidationFailed; while ShowMessages is
// set it writes its message after the text at the current screen position (or at its fixed
// column of the current row). Failing file operations are absorbed in the checking section and
// shown as the bracketed text of their error code.

// One database slot (1 to 90): a duplicate of another slot, a folder that cannot be reached,
// or one without an INDEX.MME of at least 1 byte fails. An empty slot 1 becomes ".\" when the
// current folder holds an index. Creates and deletes no file.
void ValidateEntry(Program& program, int slot);

// The output folder: an empty one becomes ".\"; a file must be creatable or openable for
// writing there. An existing file is not changed and a new one is removed again.
void ValidateOutput(Program& program);

// Whether the current folder holds an INDEX.MME of at least 1 byte; a failure counts as no.
bool CurrentFolderHoldsIndex(Program& program);
