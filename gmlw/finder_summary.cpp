/*
 * Prints the closing screen of a run: where the titles list went, then how many of the titles read
 * were potential duplicates and where that report went. Each part appears when its option is on.
 * The counters come ready from the search; the percentage is worked out here.
 */
#include "finder_summary.h"

#include "dos_path.h"
#include "duplicate_search.h"
#include "finder_options.h"
#include "formats.h"
#include "frames.h"
#include "program.h"

std::string SummaryFileName(const std::string& outputPath, const std::string& fileName) {
  bool currentFolder =
      outputPath.size() >= 2 && outputPath[0] == '.' && IsPathSeparator(outputPath[1]);
  return currentFolder ? fileName : UpperAscii(outputPath) + fileName;
}

void ShowFinderSummary(Program& program, const FinderOptions& options,
                       const DuplicateCounts& counts) {
  PlainFrame(program);
  Screen& s = program.screen;
  const std::string& output = program.state.outputPath;
  if (options.KeepTitlesList()) {
    s.PrintLine();
    s.PrintLine("A sorted list of recipes have been saved in: " +
                SummaryFileName(output, "TITLES.TXT"));
  }
  if (options.CheckDuplicates()) {
    // No title read (no recipe gathered) shows a share of 0.
    float share = counts.titlesRead > 0
                      ? float(counts.duplicatesFound) * 100.0f / float(counts.titlesRead)
                      : 0.0f;
    s.PrintLine();
    s.PrintLine();
    s.PrintLine("In your Meal-Master (tm) 8.0x database(s)  ...");
    s.PrintLine();
    // With 3 duplicates among 12 titles the share is 3 * 100 / 12 = 25 percent.
    s.PrintLine(
        FormatCount(counts.duplicatesFound) + " out of " + FormatCount(counts.titlesRead) +
        " Titles (i.e.: " + FormatPicture("##.## %) are potential duplicates.", double(share)));
    s.PrintLine();
    s.PrintLine("A report has been saved in: " + SummaryFileName(output, "DUPES.TXT"));
  }
}
