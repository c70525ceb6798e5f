#include "duplicate_search.h"

#include <memory>
#include <string>

#include "exact_run_search.h"
#include "finder_options.h"
#include "frames.h"
#include "one_pass_search.h"
#include "program.h"
#include "report_head.h"
#include "search_screen.h"
#include "system_info.h"
#include "text_file.h"
#include "work_file.h"

namespace {
constexpr int kSearchSection = 3400;
}

DuplicateCounts SearchDuplicates(Program& program, const FinderOptions& options,
                                 long long workFileTitleCount, const SearchTuning& tuning) {
  SectionScope scope(program, kSearchSection);
  PlainFrame(program);
  program.screen.PrintLine();
  program.screen.PrintLine();
  program.screen.Print("Finding duplicates:");

  std::unique_ptr<FileHandle> sorted = program.files.Open(kSortedWorkFileName, OpenMode::kRead);
  TextWriter report(program.files.Open(program.state.outputPath + "DUPES.TXT", OpenMode::kWrite));
  for (const std::string& line : DuplicateReportHead(options)) report.WriteLine(line);
  SearchScreen screen(program, workFileTitleCount);
  screen.DrawLabels();

  int threads = tuning.threads > 0 ? tuning.threads : UsableCores();
  DuplicateCounts counts;
  if (options.IncludeSubsets() || threads <= 1) {
    // The subset rule compares each line with the group's first line wherever it is, so the
    // file cannot be cut into pieces without knowing the heads before them.
    TextReader reader(std::move(sorted), size_t(4) << 20);
    counts = OnePassSearch(reader, report, screen, options.IncludeSubsets());
    reader.Close();
  } else {
    counts = ExactRunSearch(*sorted, report, screen, threads,
                            tuning.windowBytesPerThread * size_t(threads));
    sorted->Close();
  }
  screen.Finish();
  report.WriteLine(DuplicateReportEnd(counts.duplicatesFound));
  report.Close();
  return counts;
}
