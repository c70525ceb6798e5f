#pragma once

#include <functional>
#include <string>
#include <vector>

#include "file_names.h"

class FileSystem;
struct Program;

// Step 1 of the work-file cycle: TMP001.TXT created or cut to nothing. From here on the work
// files are the run's own, to be removed however it ends.
void ResetWorkFile(Program& program);
// Step 3: the sort step with its screen ("Sorting n titles in the work file...", the four
// notice lines naming the running program), shown before `sort` puts the lines in order (the
// built-in sort, whose lines never went through TMP001.TXT); then TMP001.TXT, which the reset
// made, is deleted, and PlainFrame is drawn again.
void SortStep(Program& program, long long titleCount, const std::function<void()>& sort);
// At the end of a run: TMP001.SRT deleted when it exists (a link as a link, never followed).
void DeleteSortedWorkFile(Program& program);

// A dry run's copies of the new indexes in the current folder, one for each database folder it
// rewrites: TMP001.N01 to TMP001.N90.
constexpr int kIndexCopies = 90;
std::string IndexCopyName(int number);

// The names the run's scratch files have in the current folder: the sort's TMP001.$$$ and its
// runs TMP001.R01 to TMP001.R99, and a dry run's index copies; with the work files, TMP001.TXT
// and TMP001.SRT as well.
std::vector<std::string> ScratchFileNames(bool withWorkFiles);
// Removes each of those names from the current folder in whatever case its letters stand, a
// link as a link; a name that cannot be removed is left as it is.
void RemoveScratchFiles(FileSystem& files, bool withWorkFiles);
