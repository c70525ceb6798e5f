/*
 * Gathers recipe titles from INDEX.MME files and brings them into sorted order, through a work
 * file or in memory. For one database, GatherBlocks has the pool clean the titles in blocks while
 * the caller's thread takes the blocks in record order; BuildSortForm picks where they go, lines
 * in TMP001.TXT or entries in a TitleOrder. The list of all databases is gathered on one thread
 * instead, one record after another. Both ways reset the work file first, since lines are appended
 * to it, and call SortStep once the gathering is done.
 */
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

// The count must not be 0; the callers come here only with a record from 2 on, so it is at least
// 2.
double Percent(std::uint64_t record, std::uint64_t count) {
  return double(record) / double(count) * 100;
}

constexpr std::uint64_t kRecordsPerBlock = 2048;
// The sort-form lines of records first to last, each ended by CR LF.
struct SortFormLines {
  std::string text;
};

// Records 2 to n taken in blocks that the pool makes, a window of them ahead of the one the
// caller takes: make(first, last, slot) on the pool, then use(slot) on the caller's thread,
// and the panel shows the figures of the block's last record. Returns the records taken.
template <class Slot, class Make, class Use>
long long GatherBlocks(ProgressPanel& panel, WorkerPool& pool, std::uint64_t n, Make&& make,
                       Use&& use) {
  // Block b covers 2048 records from 2 + b * 2048, the last block cut at n. With n = 5000 there
  // are 3 blocks: 2 to 2049, 2050 to 4097 and 4098 to 5000.
  auto lastOf = [n](size_t b) { return std::min(n, 2 + (b + 1) * kRecordsPerBlock - 1); };
  size_t blocks = n >= 2 ? size_t((n - 2) / kRecordsPerBlock + 1) : 0;
  OrderedWindow<Slot> made(pool, blocks, size_t(pool.Size()) * 3, [&](size_t b, Slot& slot) {
    make(2 + b * kRecordsPerBlock, lastOf(b), slot);
  });
  long long gathered = 0;
  for (size_t b = 0; b < blocks; ++b) {
    use(made.Take(b));
    // Recipes start at record 2, so a block that ends at record 2049 brings the count to 2048.
    gathered = static_cast<long long>(lastOf(b) - 1);
    panel.Update(gathered, Percent(lastOf(b), n));
    made.Release(b);
  }
  return gathered;
}

// The sort-form lines of the n records of the target's index, appended to TMP001.TXT: cleaned
// and laid out on every core, each block written whole.
long long WriteSortWorkLines(Program& program, ProgressPanel& panel, const SortTarget& target,
                             const TitleCleanOptions& options, std::uint64_t n, WorkerPool& pool) {
  TextWriter work(program.files.Open(kWorkFileName, OpenMode::kAppend));
  panel.ShowLabels();
  // Stays null when there is no recipe to read; there are then no blocks, so the pool never
  // reaches through it.
  std::unique_ptr<FileHandle> records =
      n >= 2 ? program.files.Open(target.folder + "INDEX.MME", OpenMode::kRead) : nullptr;
  long long gathered = GatherBlocks<SortFormLines>(
      panel, pool, n,
      [&](std::uint64_t first, std::uint64_t last, SortFormLines& lines) {
        lines.text.clear();
        std::string cleaned;
        ForEachRecord(*records, first, last, kRecordTitleBytes,
                      [&](std::uint64_t r, const IndexRecord& record) {
                        CleanTitleInto(record.RecipeTitle(), options, cleaned);
                        AppendSortWorkLine(lines.text, cleaned, r);
                        lines.text.append("\r\n");
                      });
      },
      [&](const SortFormLines& lines) { work.Write(lines.text); });
  if (records) records->Close();
  work.Close();
  return gathered;
}

// The first steps of both ways: the frame, the work file reset, the database's lines.
void StartSortForm(Program& program, ProgressPanel& panel, const SortTarget& target) {
  PlainFrame(program);
  ResetWorkFile(program);
  panel.ShowDatabase(target.folder, target.row);
}

}  // namespace

long long BuildSortWorkFile(Program& program, const SortTarget& target,
                            const TitleCleanOptions& options) {
  // The budget of 0 below forces the work file way, so the order is there only to fill the
  // parameter.
  WorkerPool pool(UsableCores());
  TitleOrder unused;
  return BuildSortForm(program, target, options, pool, unused, 0).count;
}

SortedForm BuildSortForm(Program& program, const SortTarget& target,
                         const TitleCleanOptions& options, WorkerPool& pool, TitleOrder& order,
                         size_t memoryBudget) {
  SectionScope scope(program, kSortSection);
  ProgressPanel panel(program, SortFormLayout());
  StartSortForm(program, panel, target);
  SortedForm form;
  {
    IndexFile index(program.files, target.folder);
    std::uint64_t n = index.RecordCount();
    // Dividing the budget keeps a huge n from overflowing a product. At 92 bytes a recipe, 92000
    // bytes admit an index of up to 1000 records. The budget of 0 needs its own test, as an n of 0
    // would otherwise be taken into memory.
    if (memoryBudget == 0 || n > memoryBudget / TitleOrder::kBytesPerRecipe) {
      form.count = WriteSortWorkLines(program, panel, target, options, n, pool);
      index.Close();
      program.Show();
      SortStep(program, form.count);
      return form;
    }
    panel.ShowLabels();
    // With fewer than 2 records this stays null though inMemory is true; nothing below reads
    // through it then.
    if (n >= 2) form.records = std::make_unique<OldRecords>(program.files, target.folder, n);
    form.inMemory = true;
    order.Reset(n);
    struct Made {};
    form.count = GatherBlocks<Made>(
        panel, pool, n,
        [&](std::uint64_t first, std::uint64_t last, Made&) {
          IndexRecord record;
          std::string cleaned;
          for (std::uint64_t r = first; r <= last; ++r) {
            form.records->Read(r, record, kRecordTitleBytes);
            CleanTitleInto(record.RecipeTitle(), options, cleaned);
            // Each record number falls in one block only, so the threads write to separate places
            // of the order, and the slot itself has nothing to carry.
            order.Set(r, cleaned);
          }
        },
        [](const Made&) {});
    index.Close();
  }
  program.Show();
  SortStep(program, form.count, [&] { order.Sort(pool); });
  return form;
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
                     // Appending puts this database's lines after those of the databases before
                     // it; that is why the work file is reset once, ahead of the visits.
                     TextWriter work(program.files.Open(kWorkFileName, OpenMode::kAppend));
                     panel.ShowLabels();
                     std::uint64_t n = index.RecordCount();
                     IndexRecord record;
                     std::string line;
                     for (std::uint64_t r = 2; r <= n; ++r) {
                       index.Read(r, record);
                       // Skipped before the count, so the figures move on only for a title that
                       // gets a line. The percentage is of this database's records, while gathered
                       // runs on over all databases.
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
