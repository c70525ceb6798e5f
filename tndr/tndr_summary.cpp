/*
 * Puts together the closing text of a run and, in a callback given to ShowSummary, its figures,
 * with the same two options deciding what goes into each.
 */
#include "tndr_summary.h"

#include <string>
#include <vector>

#include "file_names.h"
#include "program.h"
#include "tndr_options.h"
#include "summary.h"

void TndrSummary(Program& program, const TndrOptions& options) {
  std::vector<std::string> lines;
  if (options.keepTitlesList) {
    lines.push_back("");
    lines.push_back("A sorted list of recipes have been saved in: " +
                    SummaryFileName(program, kTitlesListFileName));
  }
  if (options.sortDatabases)
    lines.insert(lines.end(), {"", "Your database(s) have been sorted and filtered.", ""});
  ShowSummary(program, lines, [&](RunFigures& figures) {
    // With both options off, the figures are left as they came and AddDatabases is not called.
    if (!options.keepTitlesList && !options.sortDatabases) return;
    long long recipes = AddDatabases(program, figures);
    // A dry run still counts databases and recipes, but marks each index as not rewritten.
    if (options.sortDatabases) {
      for (DatabaseFigures& database : figures.databases)
        database.figures.push_back({"index_rewritten", !program.options.dryRun});
      figures.totals.push_back({"databases_sorted", (long long)figures.databases.size()});
      figures.totals.push_back({"recipes_sorted", recipes});
    }
    if (options.keepTitlesList) figures.files.push_back(kTitlesListFileName);
  });
}
