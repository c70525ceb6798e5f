/*
 * Takes the sorter through its steps: rewrite the databases, write the titles list, show what was
 * done. Each of the first two runs only if its option is on, and the summary tests the same two
 * options, so it speaks only of steps that ran.
 */
#include "sorter_run.h"

#include "dos_path.h"
#include "frames.h"
#include "index_rewrite.h"
#include "program.h"
#include "recipe_files.h"
#include "sort_work_file.h"
#include "sorter_options.h"
#include "titles_list.h"
#include "work_file.h"

namespace {

constexpr int kTitlesListSection = 3300;

// The size test comes first, so an empty path is never indexed; a lone "." does not match.
bool IsCurrentFolder(const std::string& path) {
  return path.size() >= 2 && path[0] == '.' && IsSeparatorChar(path[1]);
}

void ShowSummary(Program& program, const SorterOptions& options) {
  Screen& s = program.screen;
  PlainFrame(program);
  if (options.keepTitlesList) {
    const std::string& output = program.state.outputPath;
    s.PrintLine();
    // An output path of ".\" leaves the bare TITLES.TXT, while "c:\mm\" is shown as
    // C:\MM\TITLES.TXT.
    s.PrintLine("A sorted list of recipes have been saved in: " +
                (IsCurrentFolder(output) ? std::string() : UpperAscii(output)) + "TITLES.TXT");
  }
  if (options.sortDatabases) {
    s.PrintLine();
    s.PrintLine("Your database(s) have been sorted and filtered.");
    s.PrintLine();
  }
}

}  // namespace

void RunSorter(Program& program) {
  const SorterOptions options = ReadSorterOptions(program.state.optionValues);
  if (options.sortDatabases) {
    VisitDatabases(program.files, program.state.pathGrid, [&](const std::string& folder, int, int row) {
      RewriteIndex(program, SortTarget{folder, row}, options.clean);
    });
  }
  if (options.keepTitlesList) {
    long long workFileTitleCount = BuildListWorkFile(program);
    SectionScope scope(program, kTitlesListSection);
    WriteTitlesList(program, {}, workFileTitleCount);
  }
  ShowSummary(program, options);
  // With both options off no step here has made a work file, so there is nothing to delete.
  if (options.keepTitlesList || options.sortDatabases) DeleteSortedWorkFile(program);
}
