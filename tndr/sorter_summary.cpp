/*
 * Puts the closing lines together from the options and shows them in one call; with both options
 * off the list of lines is empty.
 */
#include "sorter_summary.h"

#include <string>
#include <vector>

#include "sorter_options.h"
#include "summary.h"

void SorterSummary(Program& program, const SorterOptions& options) {
  std::vector<std::string> lines;
  if (options.keepTitlesList) {
    lines.push_back("");
    lines.push_back("A sorted list of recipes have been saved in: " +
                    SummaryFileName(program, "TITLES.TXT"));
  }
  if (options.sortDatabases)
    lines.insert(lines.end(), {"", "Your database(s) have been sorted and filtered.", ""});
  ShowSummary(program, lines);
}
