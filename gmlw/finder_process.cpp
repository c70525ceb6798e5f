#include "finder_process.h"

#include <memory>

#include "duplicate_search.h"
#include "finder_options.h"
#include "finder_summary.h"
#include "gathered_indexes.h"
#include "program.h"
#include "report_head.h"
#include "sorted_work_lines.h"
#include "system_info.h"
#include "titles_list.h"
#include "work_file.h"
#include "work_file_gathering.h"
#include "worker_pool.h"

namespace {

constexpr int kGatheringSection = 3100;
constexpr int kTitlesListSection = 3300;
// A collection's lines, or else its sort entries, are held in memory up to this size, as much as
// a sort of its work file would take; a larger one goes through the work files, whose sort
// merges runs from files.
constexpr size_t kEntryBudget = size_t(256) << 20;

}  // namespace

void FinderProcess(Program& program) {
  FinderOptions options = ReadFinderOptions(program.state);
  bool titlesList = options.KeepTitlesList(), duplicates = options.CheckDuplicates();
  long long workFileTitleCount = 0;
  DuplicateCounts counts;
  if (titlesList || duplicates) {
    // One set of threads for every step of the run.
    WorkerPool pool(UsableCores());
    std::unique_ptr<GatheredIndexes> indexes;
    std::unique_ptr<SortedWorkLines> titles =
        BuildSortedWorkLines(program, options, indexes, pool, kEntryBudget);
    if (titles) {
      workFileTitleCount = (long long)titles->Count();
      if (duplicates) counts = SearchDuplicates(program, options, *titles, pool);
      if (titlesList) {
        SectionScope scope(program, kTitlesListSection);
        std::unique_ptr<TextBlocks> lines = titles->Blocks(pool, LineForm::kTitlesList);
        WriteTitlesList(program, OptionLines(options), workFileTitleCount, *lines, pool);
      }
      SectionScope scope(program, kGatheringSection);
      if (indexes) indexes->Close();
    } else {
      workFileTitleCount = BuildSortedWorkFile(program, options);
      if (duplicates) counts = SearchDuplicates(program, options, workFileTitleCount);
      if (titlesList) {
        SectionScope scope(program, kTitlesListSection);
        WriteTitlesList(program, OptionLines(options), workFileTitleCount);
      }
    }
  }
  FinderSummary(program, options, counts);
  if (titlesList || duplicates) DeleteSortedWorkFile(program);
}
