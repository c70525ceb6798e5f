/*
 * Walks the configured databases record by record and writes a line for every recipe that
 * HasNoCategory accepts, then a closing total. The visitor callback shares the writer, the panel,
 * one record and one line buffer across all folders, and counts the listed recipes both in all and
 * by folder for the caller.
 */
#include "no_category_list.h"

#include <string>

#include "file_names.h"
#include "formats.h"
#include "frames.h"
#include "program.h"
#include "progress_panel.h"
#include "recipe_files.h"
#include "report_line.h"
#include "text_file.h"

namespace {

// None counts only in the first slot and in this exact spelling, whatever the other slots hold;
// otherwise every slot must have length zero.
bool HasNoCategory(const IndexRecord& recipe) {
  if (recipe.CategoryText(0) == "None") return true;
  for (int i = 0; i < kCategorySlots; ++i)
    if (recipe.CategoryLength(i) != 0) return false;
  return true;
}

ProgressLayout ListLayout() {
  ProgressLayout layout;
  layout.headerRow = 6;
  layout.activity = "Creating list of recipes with no categories from Database File ##:";
  layout.counterLabel = "Recipes processed         :              ";
  layout.boxTop = 8;
  layout.boxBottom = 13;
  return layout;
}

}  // namespace

NoCategoryCounts NoCategoryList(Program& program) {
  SectionScope scope(program, section::kNoCategoryList);
  PlainFrame(program);
  TextWriter list(
      program.files.Open(OutputFile(program, kNoCategoryListFileName), OpenMode::kWrite));
  list.WriteLine("      The following recipes contain no category:");
  list.WriteLine();
  list.WriteLine();
  for (const std::string& line : ReportHeading("Title")) list.WriteLine(line);
  list.WriteLine();

  long long recipesRead = 0;
  NoCategoryCounts counts;
  ProgressPanel panel(program, ListLayout());
  IndexRecord record;
  std::string line;
  VisitDatabases(program.files, program.state.pathGrid,
                 [&](const std::string& folder, int, int row) {
                   panel.ShowDatabase(folder, row);
                   // The look-up makes the entry at once, so a folder with nothing to list is
                   // still in the map with 0.
                   long long& listedHere = counts.listedByFolder[folder];
                   IndexFile index(program.files, folder);
                   panel.ShowLabels();
                   std::uint64_t n = index.RecordCount();
                   // Record 1 is the index header, so recipes start at record 2; an index with
                   // fewer records skips the loop.
                   for (std::uint64_t k = 2; k <= n; ++k) {
                     index.Read(k, record);
                     // Flagged recipes are left out of recipesRead too, and do not move the panel.
                     if (record.IsFlaggedForDeletion()) continue;
                     if (HasNoCategory(record)) {
                       line.clear();
                       AppendReportLine(line, record.RecipeTitle(), RecipeNumber(k), folder);
                       list.WriteLine(line);
                       ++listedHere;
                       ++counts.listed;
                     }
                     ++recipesRead;
                     // The records before this one: the list ends one record short of 100.
                     panel.Update(recipesRead, double(k - 1) / double(n) * 100);
                   }
                   index.Close();
                 });

  list.WriteLine();
  list.WriteLine(FormatCount(counts.listed) + " recipes have no categories.");
  list.Close();
  program.Show();
  return counts;
}
