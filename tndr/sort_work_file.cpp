#include "sort_work_file.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ascii_case.h"
#include "frames.h"
#include "program.h"
#include "progress_panel.h"
#include "recipe_files.h"
#include "record_pieces.h"
#include "sort_work_line.h"
#include "system_info.h"
#include "text_file.h"
#include "work_file.h"
#include "work_file_line.h"
#include "worker_pool.h"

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

constexpr std::uint64_t kRecordsPerBlock = 2048;
// The record bytes the sort form looks at: the title's length and text.
constexpr size_t kTitleBytes = 61;

// The sort-form lines of records first to last, each ended by CR LF.
struct SortFormLines {
  std::string text;
  std::uint64_t last = 0;
};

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
    // Blocks of records are cleaned and laid out on every core, a window of them ahead of the
    // one written; each is written whole, and the panel shows the figures of its last line.
    std::unique_ptr<FileHandle> records =
        n >= 2 ? program.files.Open(target.folder + "INDEX.MME", OpenMode::kRead) : nullptr;
    size_t blocks = n >= 2 ? size_t((n - 2) / kRecordsPerBlock + 1) : 0;
    WorkerPool pool(UsableCores());
    OrderedWindow<SortFormLines> made(
        pool, blocks, size_t(pool.Size()) * 3, [&](size_t b, SortFormLines& lines) {
          std::uint64_t first = 2 + b * kRecordsPerBlock;
          lines.last = std::min(n, first + kRecordsPerBlock - 1);
          lines.text.clear();
          std::string cleaned;
          ForEachRecord(*records, first, lines.last, kTitleBytes,
                        [&](std::uint64_t r, const IndexRecord& record) {
                          CleanTitleInto(record.RecipeTitle(), options, cleaned);
                          AppendSortWorkLine(lines.text, cleaned, r);
                          lines.text.append("\r\n");
                        });
        });
    for (size_t b = 0; b < blocks; ++b) {
      const SortFormLines& lines = made.Take(b);
      work.Write(lines.text);
      gathered = static_cast<long long>(lines.last - 1);
      panel.Update(gathered, Percent(lines.last, n));
      made.Release(b);
    }
    if (records) records->Close();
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
    VisitDatabases(program.files, program.state.pathGrid,
                   [&](const std::string& folder, int, int row) {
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
