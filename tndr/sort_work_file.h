#pragma once

#include <memory>
#include <string>

#include "clean_title.h"
#include "old_records.h"
#include "title_order.h"
#include "worker_pool.h"

struct Program;

// One database to be sorted: its folder path as the PathGrid entry holds it, and the entry's
// row on its page (1 to 10) for the progress header.
struct SortTarget {
  std::string folder;
  int row = 1;
};

// The sort form: every recipe of one database with its cleaned title and record number, sorted
// into TMP001.SRT. Returns the number of lines (WorkFileTitleCount).
long long BuildSortWorkFile(Program& program, const SortTarget& target,
                            const TitleCleanOptions& options);

// How the sort form of a database was made, and for one held in memory its old records.
struct SortedForm {
  long long count = 0;  // WorkFileTitleCount
  bool inMemory = false;
  std::unique_ptr<OldRecords> records;
};

// The sort form with the screens and figures of BuildSortWorkFile, gathered into `order` and
// sorted there on the pool while the database's recipes take at most memoryBudget bytes in it
// (the work file is made and deleted empty); a larger database, and any with a budget of 0,
// goes through TMP001.TXT into TMP001.SRT as BuildSortWorkFile has it, and the result is not in
// memory.
SortedForm BuildSortForm(Program& program, const SortTarget& target,
                         const TitleCleanOptions& options, WorkerPool& pool, TitleOrder& order,
                         size_t memoryBudget);

// The list form: every recipe not flagged for deletion, of every processed database, with its
// title as stored, its recipe number and its folder, sorted into TMP001.SRT. Returns the number
// of lines (WorkFileTitleCount).
long long BuildListWorkFile(Program& program);
