#pragma once

#include <string>

struct Program;

// Behind an entry whose folder another program works on.
inline constexpr const char* kInUseMessage = "[In use by another program]";

// The checks of the path screen. Each sets or clears ValidationFailed; while ShowMessages is
// set it writes its message after the text at the current screen position (or at its fixed
// column of the current row). Failing file operations are absorbed in the checking section and
// shown as the bracketed text of their error code.

// One database slot (1 to 90): a duplicate of another slot, a folder that cannot be reached,
// one without an INDEX.MME of at least 1 byte, one in use by another program, and, where the
// options make the program rewrite the indexes, a folder or an index it may not write fail. An
// empty slot 1 becomes ".\" when the current folder holds an index. Creates and deletes no
// file.
void ValidateEntry(Program& program, int slot);

// The output folder: an empty one becomes ".\"; a file must be creatable or openable for
// writing there. An existing file is not changed and a new one is removed again.
void ValidateOutput(Program& program);

// Whether the current folder holds an INDEX.MME of at least 1 byte; a failure counts as no.
bool CurrentFolderHoldsIndex(Program& program);

// Whether the options, as they stand, make the program rewrite the index of every database.
bool RewritesIndexes(const Program& program);

// What would stop the rewrite of a folder's index before it has begun: nothing, the folder
// (no file may be made, renamed or removed in it), or its INDEX.MME (write-protected). A folder
// or index that cannot be looked at throws.
enum class RewriteBar { kNone, kFolder, kIndex };
RewriteBar RewriteBarOf(Program& program, const std::string& folderPath);
