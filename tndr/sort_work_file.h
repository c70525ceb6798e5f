#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "clean_title.h"
#include "old_records.h"
#include "title_order.h"
#include "work_file_gathering.h"

struct Program;
class WorkerPool;

// One database to be sorted: its folder path as the PathGrid entry holds it, and the entry's
// row on its page (1 to 10) for the progress header.
struct SortTarget {
  std::string folder;
  int row = 1;
};

// What the sort form of one database may take of the memory, at most.
constexpr size_t kSortFormMemory = size_t(128) << 20;

// How the sort form of a database was made, and for one held in memory its old records.
struct SortedForm {
  long long count = 0;  // WorkFileTitleCount
  bool inMemory = false;
  std::unique_ptr<OldRecords> records;
};

// The sort form: every recipe of one database with its cleaned title and record number, sorted,
// with its screens and figures (the gathering's panel, the sort step). Where the database's
// titles fit memoryBudget beside their entries, they are held in `order` and the order is there
// (inMemory); a larger database has its titles cleaned again wherever the sort makes their lines
// and its sorted lines go to TMP001.SRT. The work file TMP001.TXT is made and deleted empty.
SortedForm BuildSortForm(Program& program, const SortTarget& target,
                         const TitleCleanOptions& options, WorkerPool& pool, TitleOrder& order,
                         size_t memoryBudget);

// The list form: every recipe not flagged for deletion, of every processed database, with its
// title as stored, its recipe number and its folder, sorted within memoryBudget.
SortedCollection BuildListWorkFile(Program& program, WorkerPool& pool, size_t memoryBudget);
