#include "finder_process.h"

#include "duplicate_search.h"
#include "finder_options.h"
#include "finder_summary.h"
#include "program.h"
#include "report_head.h"
#include "titles_list.h"
#include "work_file.h"
#include "work_file_gathering.h"

namespace {
constexpr int kTitlesListSection = 3300;
}

void FinderProcess(Program& program) {
  FinderOptions options = ReadFinderOptions(program.state);
  bool titlesList = options.KeepTitlesList(), duplicates = options.CheckDuplicates();
  long long workFileTitleCount = 0;
  DuplicateCounts counts;
  if (titlesList || duplicates) workFileTitleCount = BuildSortedWorkFile(program, options);
  if (duplicates) counts = SearchDuplicates(program, options, workFileTitleCount);
  if (titlesList) {
    SectionScope scope(program, kTitlesListSection);
    WriteTitlesList(program, OptionLines(options), workFileTitleCount);
  }
  FinderSummary(program, options, counts);
  if (titlesList || duplicates) DeleteSortedWorkFile(program);
}
