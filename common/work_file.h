#pragma once

#include <functional>
#include <string>

struct Program;

constexpr const char* kWorkFileName = "TMP001.TXT";
constexpr const char* kSortedWorkFileName = "TMP001.SRT";

// Step 1 of the work-file cycle: TMP001.TXT created or cut to nothing.
void ResetWorkFile(Program& program);
// Step 3: the sort step with its screen ("Sorting n titles in the work file...", the four
// notice lines naming the running program), shown before `sort` puts the lines in order (the
// built-in sort, whose lines never went through TMP001.TXT); then TMP001.TXT, which the reset
// made, is deleted, and PlainFrame is drawn again.
void SortStep(Program& program, long long titleCount, const std::function<void()>& sort);
// At the end of a run: TMP001.SRT deleted when it exists.
void DeleteSortedWorkFile(Program& program);
