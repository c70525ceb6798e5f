#include "zapper_summary.h"

#include "dos_path.h"
#include "formats.h"
#include "frames.h"
#include "program.h"
#include "recipe_files.h"
#include "zapper_options.h"

std::string ShownFileName(const Program& program, const std::string& fileName) {
  const std::string& output = program.state.outputPath;
  if (output.size() >= 2 && output[0] == '.' && IsSeparatorChar(output[1])) return fileName;
  return UpperAscii(output) + fileName;
}

void ZapperSummary(Program& program, const ZapperTotals& totals) {
  SectionScope scope(program, section::kDispatch);
  PlainFrame(program);
  Screen& s = program.screen;
  if (OptionIsYes(program, zapper_option::kListNoCategory)) {
    s.PrintLine();
    s.PrintLine("A list of recipes with no categories have been saved in: " +
                ShownFileName(program, "NOCAT.TXT"));
  }
  if (OptionIsYes(program, zapper_option::kZapCategories)) {
    // No recipe read: 0.00 rather than a division by zero.
    double share = totals.recipesRead == 0
                       ? 0.0
                       : double(totals.zappedCount) * 100 / double(totals.recipesRead);
    s.PrintLine();
    s.PrintLine();
    s.PrintLine("In your Meal-Master (tm) 8.0x database(s)  ...");
    s.PrintLine();
    s.PrintLine(FormatCount(totals.zappedCount) + " out of " + FormatCount(totals.recipesRead) +
                " recipes (i.e.: " + FormatPicture("##.## %) had their categories zapped.", share));
    s.PrintLine();
    s.PrintLine("A report has been saved in: " + ShownFileName(program, "CAT.TXT"));
  }
  program.Show();
}
