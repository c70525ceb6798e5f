#pragma once

#include "duplicate_counts.h"

struct Program;
struct GmlwOptions;
class SortedLines;
class WorkerPool;

// Walks the sorted work-file lines once, gathers runs of lines that match the first line of
// their run into groups and writes DUPES.TXT in the OutputPath, with the search's progress
// screen; the lines' count is the denominator of the percentages shown.
DuplicateCounts SearchDuplicates(Program& program, const GmlwOptions& options, SortedLines& lines,
                                 WorkerPool& pool);
