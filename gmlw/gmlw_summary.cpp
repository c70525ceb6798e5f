/*
 * Builds the closing summary in two forms: text lines for the reader and named figures for the
 * run's record. Both follow the same two options, so a step that did not run is left out of each.
 * The lines are collected first and passed to ShowSummary together with a callback that fills in
 * the figures.
 */
#include "gmlw_summary.h"

#include <string>
#include <vector>

#include "duplicate_counts.h"
#include "file_names.h"
#include "gmlw_options.h"
#include "formats.h"
#include "summary.h"

void GmlwSummary(Program& program, const GmlwOptions& options, const DuplicateCounts& counts) {
  std::vector<std::string> lines;
  if (options.KeepTitlesList()) {
    lines.push_back("");
    lines.push_back("A sorted list of recipes have been saved in: " +
                    SummaryFileName(program, kTitlesListFileName));
  }
  // No title read (no recipe gathered) shows a share of 0.
  float share = counts.titlesRead > 0
                    ? float(counts.duplicatesFound) * 100.0f / float(counts.titlesRead)
                    : 0.0f;
  if (options.CheckDuplicates()) {
    // The empty texts are blank lines that set this part off from the titles list above it, or
    // from the top when there is none.
    lines.insert(lines.end(), {"", "", "In your Meal-Master (tm) 8.0x database(s)  ...", ""});
    lines.push_back(
        FormatCount(counts.duplicatesFound) + " out of " + FormatCount(counts.titlesRead) +
        " Titles (i.e.: " + FormatPicture("##.## %) are potential duplicates.", double(share)));
    lines.push_back("");
    lines.push_back("A report has been saved in: " +
                    SummaryFileName(program, kDuplicateReportFileName));
  }
  // The callback refers to the local share and the caller's options and counts, so it must not be
  // kept beyond this call. With both options off it returns at once and leaves the figures as it
  // got them, since no database was gathered.
  ShowSummary(program, lines, [&](RunFigures& figures) {
    if (!options.KeepTitlesList() && !options.CheckDuplicates()) return;
    AddDatabases(program, figures);
    if (options.KeepTitlesList()) figures.files.push_back(kTitlesListFileName);
    if (options.CheckDuplicates()) {
      figures.files.push_back(kDuplicateReportFileName);
      // The totals are given only after a search, because otherwise the counters describe nothing.
      // The share is the same value that the text line shows.
      figures.totals = {{"titles_read", counts.titlesRead},
                        {"potential_duplicates", counts.duplicatesFound},
                        {"duplicates_percent", Hundredths(double(share))}};
    }
  });
}
