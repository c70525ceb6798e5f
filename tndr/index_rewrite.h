#pragma once

#include "block_writer.h"
#include "clean_title.h"
#include "sort_work_file.h"
#include "title_order.h"
#include "worker_pool.h"

struct Program;

// Re-orders one folder's INDEX.MME by the cleaned titles of its recipes: the sorted work file
// names the old record of each new position, every record keeps all its bytes but the title,
// which becomes the cleaned one. The new index is checked to hold every old recipe exactly once
// before it takes the old one's place; the old index is kept as INDEX.BAK.
// The order is that of the sorted work file, held in memory where the database's titles fit the
// sort's memory, and read from TMP001.SRT otherwise.

// What the rewrites of one run keep from one database to the next, so that each does not pay
// for them anew: the run's threads, the memory the sort may take, the memory of the title order
// and the new index's blocks.
struct RewriteWorkspace {
  explicit RewriteWorkspace(WorkerPool& pool, size_t sortMemory = kSortFormMemory)
      : pool(pool), sortMemory(sortMemory) {}

  WorkerPool& pool;
  size_t sortMemory;
  TitleOrder order;
  WriteBlocks blocks;
};

void RewriteIndex(Program& program, const SortTarget& target, const TitleCleanOptions& options,
                  RewriteWorkspace& workspace);
