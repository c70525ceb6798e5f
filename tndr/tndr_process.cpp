/*
 * Runs the sorter's steps in a fixed order: index rewrites, titles list, summary, removal of the
 * sorted work file. The first two are optional and share one thread pool, which is made only if
 * either is wanted.
 */
#include "tndr_process.h"

#include "index_rewrite.h"
#include "program.h"
#include "recipe_files.h"
#include "sort_work_file.h"
#include "tndr_options.h"
#include "tndr_summary.h"
#include "system_info.h"
#include "titles_list.h"
#include "work_file.h"
#include "worker_pool.h"

namespace {}  // namespace

void TndrProcess(Program& program) {
  const TndrOptions options = ReadTndrOptions(program.state);
  bool sorts = options.sortDatabases || options.keepTitlesList;
  if (sorts) {
    // The run's threads, for every step of it.
    WorkerPool pool(UsableCores());
    if (options.sortDatabases) {
      // Made once outside the visit, so that each database reuses the title memory and blocks of
      // the one before.
      RewriteWorkspace workspace{pool, MemoryBudget(kSortFormMemory)};
      VisitDatabases(program.files, program.state.pathGrid,
                     [&](const std::string& folder, int, int row) {
                       RewriteIndex(program, SortTarget{folder, row}, options.clean, workspace);
                     });
    }
    if (options.keepTitlesList) {
      // Gathered after the rewrites, so the list is read from the indexes as they now stand.
      SortedCollection sorted =
          BuildListWorkFile(program, pool, MemoryBudget(kCollectionSortMemory));
      SectionScope scope(program, section::kTitlesList);
      WriteTitlesList(program, {}, sorted.Count(), *sorted.lines, pool);
    }
  }
  TndrSummary(program, options);
  // Placed after the block, where the sorted lines that may be read from this file are already
  // destroyed.
  if (sorts) DeleteSortedWorkFile(program);
}
