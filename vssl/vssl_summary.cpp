/*
 * Reports the outcome of a run twice from the same totals: as text lines for the closing summary,
 * and as named figures that a callback adds to RunFigures. Both follow the options, so a step that
 * was switched off leaves neither lines nor figures. The callback captures local variables by
 * reference and is valid only until VsslSummary returns.
 */
#include "vssl_summary.h"

#include <string>
#include <vector>

#include "file_names.h"
#include "formats.h"
#include "program.h"
#include "summary.h"
#include "vssl_options.h"

namespace {

// A folder with no entry counts as 0, and find leaves the map unchanged. The key is the path text,
// so the folder must be spelled exactly as when it was counted.
long long CountOf(const std::map<std::string, long long>& counts, const std::string& folder) {
  auto found = counts.find(folder);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace

void VsslSummary(Program& program, const VsslOptions& options, const VsslTotals& totals,
                 const NoCategoryCounts& listed) {
  std::vector<std::string> lines;
  if (options.listNoCategory) {
    lines.push_back("");
    lines.push_back("A list of recipes with no categories have been saved in: " +
                    SummaryFileName(program, kNoCategoryListFileName));
  }
  // No recipe read: 0.00 rather than a division by zero.
  double share =
      totals.recipesRead == 0 ? 0.0 : double(totals.zappedCount) * 100 / double(totals.recipesRead);
  if (options.zapCategories) {
    lines.insert(lines.end(), {"", "", "In your Meal-Master (tm) 8.0x database(s)  ...", ""});
    // With 25 of 200 recipes zapped, share is 25 * 100 / 200 = 12.5, printed with two decimals as
    // 12.50.
    lines.push_back(
        FormatCount(totals.zappedCount) + " out of " + FormatCount(totals.recipesRead) +
        " recipes (i.e.: " + FormatPicture("##.## %) had their categories zapped.", share));
    lines.push_back("");
    lines.push_back("A report has been saved in: " + SummaryFileName(program, kZapReportFileName));
    // ZapRun raises categoriesLeft only in a batch run; otherwise the picker is asked and the
    // count stays 0.
    if (program.Batch()) {
      lines.push_back("");
      lines.push_back("Categories neither on the table nor in VSSL.REP, left as they were: " +
                      FormatCount(totals.categoriesLeft));
    }
  }
  ShowSummary(program, lines, [&](RunFigures& figures) {
    if (!options.listNoCategory && !options.zapCategories) return;
    // The loop below adds to the entries of figures.databases, so they must be in place first.
    AddDatabases(program, figures);
    for (DatabaseFigures& database : figures.databases) {
      if (options.zapCategories) {
        database.figures.push_back(
            {"recipes_zapped", CountOf(totals.zappedByFolder, database.folder)});
        // Depends on the dry-run flag alone: a normal run reports true even for a folder with no
        // recipe zapped, since Zap calls ReplaceIndex for each folder it visits.
        database.figures.push_back({"index_rewritten", !program.options.dryRun});
      }
      if (options.listNoCategory)
        database.figures.push_back(
            {"recipes_without_category", CountOf(listed.listedByFolder, database.folder)});
    }
    if (options.listNoCategory) {
      figures.files.push_back(kNoCategoryListFileName);
      figures.totals.push_back({"recipes_without_category", listed.listed});
    }
    if (options.zapCategories) {
      figures.files.push_back(kZapReportFileName);
      // Inserted at the front so that the zap totals come before recipes_without_category, which
      // may already have been added above.
      figures.totals.insert(figures.totals.begin(), {{"recipes_read", totals.recipesRead},
                                                     {"recipes_zapped", totals.zappedCount},
                                                     {"zapped_percent", Hundredths(share)},
                                                     {"categories_left", totals.categoriesLeft}});
    }
  });
}
