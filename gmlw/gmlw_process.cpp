/*
 * Runs the duplicate finder's work from the options to the summary. The titles are gathered and
 * sorted once, and both the duplicate search and the titles list read that one sorted collection,
 * sharing one set of threads. With both options off nothing is gathered and only the summary step
 * runs.
 */
#include "gmlw_process.h"

#include "comparison_key.h"
#include "duplicate_search.h"
#include "gmlw_options.h"
#include "gmlw_summary.h"
#include "program.h"
#include "report_head.h"
#include "system_info.h"
#include "titles_list.h"
#include "work_file.h"
#include "work_file_gathering.h"
#include "work_file_line.h"
#include "worker_pool.h"

namespace {

// Compilation stops here if a comparison key could need more room than a title key is given.
static_assert(kComparisonKeyRoom <= kTitleKeyRoom);

GatherRule GmlwGatherRule(const GmlwOptions& options) {
  // The lambda holds its own copy of the filter, because it is called after this function has
  // returned.
  KeyFilter filter{options.IgnoreSpecial(), options.IgnoreNumerics()};
  return {[filter](std::string_view title, char* out) { return ComparisonKey(title, filter, out); },
          options.IncludeFlagged()};
}

}  // namespace

void GmlwProcess(Program& program) {
  GmlwOptions options = ReadGmlwOptions(program.state);
  bool titlesList = options.KeepTitlesList(), duplicates = options.CheckDuplicates();
  DuplicateCounts counts;
  if (titlesList || duplicates) {
    // The run's threads, for every step of it.
    WorkerPool pool(UsableCores());
    // Declared after the pool, so the sorted lines are destroyed before the threads they were
    // given.
    SortedCollection sorted = GatherSortedWorkLines(program, GmlwGatherRule(options), pool,
                                                    MemoryBudget(kCollectionSortMemory));
    if (duplicates) counts = SearchDuplicates(program, options, *sorted.lines, pool);
    if (titlesList) {
      SectionScope scope(program, section::kTitlesList);
      WriteTitlesList(program, OptionLines(options), sorted.Count(), *sorted.lines, pool);
    }
  }
  GmlwSummary(program, options, counts);
  // The block above has ended, so the sorted lines are already gone when their work file is
  // deleted.
  if (titlesList || duplicates) DeleteSortedWorkFile(program);
}
