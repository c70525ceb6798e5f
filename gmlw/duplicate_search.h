#pragma once

#include <cstddef>

struct Program;
struct FinderOptions;
class SortedWorkLines;
class WorkerPool;

// What the search counted, for the closing summary.
struct DuplicateCounts {
  long long titlesRead = 0;
  long long duplicatesFound = 0;
};

// How the search may use the machine: threads 0 means every usable core, 1 the one-pass search
// alone; the window is what the search without subsets reads at a time per thread.
struct SearchTuning {
  int threads = 0;
  size_t windowBytesPerThread = size_t(1) << 20;
};

// Walks TMP001.SRT once, gathers runs of lines that match the first line of their run into
// groups and writes DUPES.TXT in the OutputPath, with the search's progress screen.
// workFileTitleCount is the denominator of the percentages shown.
DuplicateCounts SearchDuplicates(Program& program, const FinderOptions& options,
                                 long long workFileTitleCount, const SearchTuning& tuning = {});

// The same search and report over the sorted lines held in memory.
DuplicateCounts SearchDuplicates(Program& program, const FinderOptions& options,
                                 SortedWorkLines& titles, WorkerPool& pool,
                                 const SearchTuning& tuning = {});
