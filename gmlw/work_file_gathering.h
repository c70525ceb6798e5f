#pragma once

#include <cstddef>
#include <memory>

struct Program;
struct FinderOptions;
class SortedWorkLines;
class GatheredIndexes;
class WorkerPool;

// Resets TMP001.TXT and fills it with one line per gathered recipe of every database, in the
// order of the PathGrid and of the records, showing the gathering's progress panel. Returns the
// number of lines written (the WorkFileTitleCount).
long long GatherWorkFile(Program& program, const FinderOptions& options);

// GatherWorkFile, then the sort step, which leaves the lines sorted in TMP001.SRT. Returns the
// WorkFileTitleCount.
long long BuildSortedWorkFile(Program& program, const FinderOptions& options);

// The same gathering and sort step held in memory, so neither work file is written: on a pool
// of four threads or fewer the lines themselves when they fit entryBudget with what their sort
// needs, otherwise each title as a sort entry that its line is made from again (the indexes
// then stay open in `indexes` for the lines made later). The screens, and the work file's reset and
// removal around them, are those of BuildSortedWorkFile; a sorted work file left by an earlier run
// is removed. Returns nullptr when not even the entries fit, before anything is gathered:
// BuildSortedWorkFile then does the work.
std::unique_ptr<SortedWorkLines> BuildSortedWorkLines(Program& program,
                                                      const FinderOptions& options,
                                                      std::unique_ptr<GatheredIndexes>& indexes,
                                                      WorkerPool& pool, size_t entryBudget);
