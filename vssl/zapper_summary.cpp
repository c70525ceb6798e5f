/*
 * Builds the zapper's closing text as one list of lines, a block for each of the two options that
 * is on, and hands it to ShowSummary in a single call.
 */
#include "zapper_summary.h"

#include <string>
#include <vector>

#include "formats.h"
#include "program.h"
#include "summary.h"
#include "zapper_options.h"

void ZapperSummary(Program& program, const ZapperOptions& options, const ZapperTotals& totals) {
  std::vector<std::string> lines;
  // This block comes first in the text, although ZapperProcess makes the list after the zap run.
  if (options.listNoCategory) {
    lines.push_back("");
    lines.push_back("A list of recipes with no categories have been saved in: " +
                    SummaryFileName(program, "NOCAT.TXT"));
  }
  if (options.zapCategories) {
    // No recipe read: 0.00 rather than a division by zero.
    double share = totals.recipesRead == 0
                       ? 0.0
                       : double(totals.zappedCount) * 100 / double(totals.recipesRead);
    lines.insert(lines.end(), {"", "", "In your Meal-Master (tm) 8.0x database(s)  ...", ""});
    // The share is already a percentage: 50 zapped of 200 read gives 50 * 100 / 200 = 25.
    lines.push_back(
        FormatCount(totals.zappedCount) + " out of " + FormatCount(totals.recipesRead) +
        " recipes (i.e.: " + FormatPicture("##.## %) had their categories zapped.", share));
    lines.push_back("");
    lines.push_back("A report has been saved in: " + SummaryFileName(program, "CAT.TXT"));
    if (program.Batch()) {
      lines.push_back("");
      lines.push_back("Categories neither on the table nor in VSSL.REP, left as they were: " +
                      FormatCount(totals.categoriesLeft));
    }
  }
  // With both options off, the list arrives here empty and is still passed on.
  ShowSummary(program, lines);
}
