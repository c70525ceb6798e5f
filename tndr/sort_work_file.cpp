#include "sort_work_file.h"

#include "ascii_case.h"
#include "frames.h"
#include "program.h"
#include "progress_panel.h"
#include "recipe_files.h"
#include "sort_work_line.h"
#include "text_file.h"
#include "work_file.h"
#include "work_file_line.h"

namespace {

constexpr int kGatherSection = 3100;
constexpr int kSortSection = 3200;
constexpr const char* kActivity = "Building work file from Database File ##:";

ProgressLayout SortFormLayout() {
  ProgressLayout layout;
  layout.activity = kActivity;
  layout.counterLabel = "Titles gathered to process: ";
  layout.alwaysSingle = true;
  return layout;
}

ProgressLayout ListFormLayout() {
  ProgressLayout layout;
  layout.activity = kActivity;
  layout.counterLabel = "Titles gathered to process:              ";
  return layout;
}

double Percent(std::uint64_t record, std::uint64_t count) {
  return double(record) / double(count) * 100;
}

}  // namespace

long long BuildSortWorkFile(Program& program, const SortTarget& target,
                            const TitleCleanOptions& options) {
  SectionScope scope(program, kSortSection);
  PlainFrame(program);
  ResetWorkFile(program);
  long long gathered = 0;
  ProgressPanel panel(program, SortFormLayout());
  panel.ShowDatabase(target.folder, target.row);
  {
    IndexFile index(program.files, target.folder);
    TextWriter work(program.files.Open(kWorkFileName, OpenMode::kAppend));
    panel.ShowLabels();
    std::uint64_t n = index.RecordCount();
    IndexRecord record;
    std::string line, cleaned;
    for (std::uint64_t r = 2; r <= n; ++r) {
      index.Read(r, record);
      CleanTitleInto(record.RecipeTitle(), options, cleaned);
      ++gathered;
      panel.Update(gathered, Percent(r, n));
      line.clear();
      AppendSortWorkLine(line, cleaned, r);
      work.WriteLine(line);
    }
    work.Close();
    index.Close();
  }
  program.Show();
  SortStep(program, gathered);
  return gathered;
}

long long BuildListWorkFile(Program& program) {
  long long gathered = 0;
  {
    SectionScope scope(program, kGatherSection);
    PlainFrame(program);
    ResetWorkFile(program);
    ProgressPanel panel(program, ListFormLayout());
    VisitDatabases(program.state.pathGrid, [&](const std::string& folder, int, int row) {
      panel.ShowDatabase(folder, row);
      IndexFile index(program.files, folder);
      TextWriter work(program.files.Open(kWorkFileName, OpenMode::kAppend));
      panel.ShowLabels();
      std::uint64_t n = index.RecordCount();
      IndexRecord record;
      std::string line;
      for (std::uint64_t r = 2; r <= n; ++r) {
        index.Read(r, record);
        if (record.IsFlaggedForDeletion()) continue;
        ++gathered;
        panel.Update(gathered, Percent(r, n));
        std::string_view title = record.RecipeTitle();
        line.clear();
        AppendListWorkLine(line, UpperAscii(title), title, RecipeNumber(r), folder);
        work.WriteLine(line);
      }
      work.Close();
      index.Close();
    });
    program.Show();
  }
  SectionScope scope(program, kSortSection);
  SortStep(program, gathered);
  return gathered;
}
