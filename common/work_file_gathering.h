#pragma once

#include <cstddef>
#include <memory>

#include "gathered_indexes.h"
#include "held_titles.h"
#include "sorted_lines.h"
#include "work_file_line.h"
#include "work_line_source.h"

struct Program;
class WorkerPool;

// What the gathering takes of each recipe: its title's key, and whether a recipe flagged for
// deletion is gathered.
struct GatherRule {
  TitleKey key;
  bool includeFlagged = false;
};

// The work-file lines of every database, gathered and sorted. Where they are held in memory, each
// line is made again wherever it is read, from its title (held, or read from its record seen in
// place), its number and its folder.
struct SortedCollection {
  std::unique_ptr<GatheredIndexes> indexes;
  std::unique_ptr<HeldTitles> titles;
  std::unique_ptr<WorkLineSource> source;
  std::unique_ptr<SortedLines> lines;

  long long Count() const { return (long long)lines->Count(); }
};

// What the sort of a collection's lines may take of the memory, at most: as much as a sort of its
// work file would take.
constexpr size_t kCollectionSortMemory = size_t(256) << 20;

// The list-form work file of every database, as the duplicate finder and the title sorter's
// titles list have it: the databases of the PathGrid visited in order, each gathered recipe's
// line made by the rule, with the gathering's progress panel (section 3100); then the sort step
// and its screen (3200). TMP001.TXT is reset before and deleted after, as the work-file cycle has
// it, but the lines are sorted without it: held in memory with their titles where they fit
// memoryBudget; else their entries alone, where those fit and the memory holds the indexes'
// pages too; else spilled as sorted runs, each of as many lines as fit with their titles, and
// merged into TMP001.SRT. Only the middle way reads an index again after the gathering.
SortedCollection GatherSortedWorkLines(Program& program, const GatherRule& rule, WorkerPool& pool,
                                       size_t memoryBudget);
