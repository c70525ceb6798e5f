#include "zap_run.h"

#include <string>

#include "category_picker.h"
#include "category_rules.h"
#include "category_table.h"
#include "damaged_replace_screen.h"
#include "formats.h"
#include "frames.h"
#include "index_rebuild.h"
#include "program.h"
#include "progress_panel.h"
#include "recipe_files.h"
#include "recipe_line.h"
#include "record_file.h"
#include "replace_list.h"
#include "text_file.h"
#include "zapper_options.h"

namespace {

constexpr int kZapSection = 3100;

// The option values as they stand in the settings: a value other than Y or N is printed as it
// is, as the parameter screen shows it.
std::string OptionLine(const char* prompt, const Program& program, int option) {
  const auto& values = program.state.optionValues;
  std::string value = size_t(option) < values.size() ? values[size_t(option)] : "";
  return std::string(prompt) + value + ">";
}

void WriteReportHeader(TextWriter& report, const Program& program) {
  using namespace zapper_option;
  report.WriteLine(OptionLine("Enable search/replace feature ?                      : <", program,
                              kSearchReplace));
  report.WriteLine();
  report.WriteLine(OptionLine("Remove invalid categories from recipes ?             : <", program,
                              kRemoveInvalid));
  report.WriteLine();
  report.WriteLine(OptionLine("Change subset categories ?                           : <", program,
                              kChangeSubset));
  report.WriteLine();
  report.WriteLine(OptionLine("Remove dublicate categories within a recipe ?        : <", program,
                              kRemoveDuplicates));
  report.WriteLine();
  report.WriteLine(
      OptionLine("Add category None to recipes with no categories ?    : <", program, kAddNone));
  report.WriteLine();
  report.WriteLine();
  report.WriteLine(RecipeListHeading(false));
  report.WriteLine(RecipeListHeading(true));
}

ProgressLayout ZapLayout() {
  ProgressLayout layout;
  layout.headerRow = 4;
  layout.activity = "Zapping categories in Database File ##:";
  layout.counterLabel = "Recipes processed         :              ";
  layout.boxTop = 9;
  layout.boxBottom = 14;
  return layout;
}

class FolderZapper {
 public:
  FolderZapper(Program& program, TextWriter& report, ReplaceList& replaceList, RuleOptions& options,
               ZapperTotals& totals)
      : program_(program),
        report_(report),
        replaceList_(replaceList),
        options_(options),
        totals_(totals),
        panel_(program, ZapLayout()),
        picker_(program, table_, replaceList, options),
        rules_(table_, replaceList, options) {}

  void Zap(const std::string& folder, int row) {
    Screen& s = program_.screen;
    panel_.ShowDatabase(folder, row);
    s.Locate(7, 1);
    s.Print("A backup will be saved as " + folder + "INDEX.BAK...");

    IndexFile index(program_.files, folder);
    std::unique_ptr<RecordFile> categories = OpenCategoryFile(program_.files, folder);
    std::unique_ptr<NewIndex> newIndex = StartNewIndex(program_, folder, index);
    panel_.ShowLabels();
    std::uint64_t n = index.RecordCount();
    table_.Load(*categories);

    PickCategory pick = [&](const IndexRecord& recipe, const CategorySlot& slot) {
      CategorySlot chosen = picker_.Pick(recipe, slot);
      if (!options_.searchReplace)
        program_.state.optionValues[size_t(zapper_option::kSearchReplace)] = "N";
      return chosen;
    };
    IndexRecord record;
    std::string entry;
    for (std::uint64_t k = 2; k <= n; ++k) {
      index.Read(k, record);
      ++recipesRead_;
      panel_.Update(recipesRead_, double(k) / double(n) * 100);
      RuleResult result = rules_.Apply(record, pick);
      newIndex->Write(k, record);
      if (result.zapped) {
        ++totals_.zappedCount;
        entry.clear();
        AppendRecipeLine(entry, record.RecipeTitle(), RecipeNumber(k), folder);
        report_.WriteLine(entry);
        entry.assign("Old Categories: ").append(result.before.data(), result.before.size());
        report_.WriteLine(entry);
        entry.assign("New Categories: ").append(result.after.data(), result.after.size());
        report_.WriteLine(entry);
        report_.WriteLine();
      }
    }

    index.Close();
    categories->Close();
    // Every record was written once by the loop above; the check guards the swap all the same.
    if (!newIndex->WroteEachOnce(n)) throw TrappedError{51};
    newIndex->Finish();
    newIndex.reset();
    program_.Show();
    ReplaceIndex(program_, folder, RebuildFlavour::kVossel);
  }

  long long RecipesRead() const { return recipesRead_; }

 private:
  Program& program_;
  TextWriter& report_;
  ReplaceList& replaceList_;
  RuleOptions& options_;
  ZapperTotals& totals_;
  ProgressPanel panel_;
  CategoryTable table_;
  CategoryPicker picker_;
  CategoryRules rules_;
  long long recipesRead_ = 0;
};

}  // namespace

void ZapRun(Program& program, ZapperTotals& totals) {
  SectionScope scope(program, kZapSection);
  PlainFrame(program);
  RuleOptions options = ReadRuleOptions(program);

  TextWriter report(program.files.Open(program.state.outputPath + "CAT.TXT", OpenMode::kWrite));
  ReplaceList replaceList;
  if (!replaceList.Load(program.files)) {
    replaceList.Close();
    report.Close();
    ShowDamagedReplaceList(program);
    throw ProgramEnd{1};
  }
  WriteReportHeader(report, program);

  FolderZapper zapper(program, report, replaceList, options, totals);
  VisitDatabases(program.state.pathGrid,
                 [&](const std::string& folder, int, int row) { zapper.Zap(folder, row); });

  report.WriteLine();
  report.WriteLine(FormatCount(totals.zappedCount) + " recipes had their categories zapped.");
  report.Close();
  replaceList.Close();
  totals.recipesRead += zapper.RecipesRead();
  program.Show();
}
