#pragma once

struct Program;
struct FinderOptions;

// Resets TMP001.TXT and fills it with one line per gathered recipe of every database, in the
// order of the PathGrid and of the records, showing the gathering's progress panel. Returns the
// number of lines written (the WorkFileTitleCount).
long long GatherWorkFile(Program& program, const FinderOptions& options);

// GatherWorkFile, then the sort step, which leaves the lines sorted in TMP001.SRT. Returns the
// WorkFileTitleCount.
long long BuildSortedWorkFile(Program& program, const FinderOptions& options);
