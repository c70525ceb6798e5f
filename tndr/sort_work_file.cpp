#include "sort_work_file.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ascii_case.h"
#include "frames.h"
#include "line_sort.h"
#include "pool_waves.h"
#include "program.h"
#include "progress_panel.h"
#include "recipe_files.h"
#include "sort_work_line.h"
#include "work_file.h"
#include "work_file_line.h"
#include "worker_pool.h"

namespace {

ProgressLayout SortFormLayout() {
  ProgressLayout layout;
  layout.activity = "Building work file from Database File ##:";
  layout.counterLabel = "Titles gathered to process: ";
  layout.alwaysSingle = true;
  return layout;
}

// The count must not be 0; the callers come here only with a record from 2 on, so it is at least
// 2.
double Percent(std::uint64_t record, std::uint64_t count) {
  return double(record) / double(count) * 100;
}

constexpr std::uint64_t kRecordsPerBlock = 2048;
// Records 2 to n taken in blocks that the pool makes, a wave of them ahead of the ones the
// caller takes: make(first, last, slot) on the pool, then use(slot) on the caller's thread,
// and the panel shows the figures of the block's last record. Returns the records taken.
template <class Slot, class Make, class Use>
long long GatherBlocks(ProgressPanel& panel, WorkerPool& pool, std::uint64_t n, Make&& make,
                       Use&& use) {
  auto lastOf = [n](size_t b) { return std::min(n, 2 + (b + 1) * kRecordsPerBlock - 1); };
  size_t blocks = n >= 2 ? size_t((n - 2) / kRecordsPerBlock + 1) : 0;
  long long gathered = 0;
  MakeInWaves<Slot>(
      pool, blocks, size_t(pool.Size()) * 2,
      [&](size_t b, Slot& slot) { make(2 + b * kRecordsPerBlock, lastOf(b), slot); },
      [&](size_t b, Slot& slot) {
        use(slot);
        gathered = static_cast<long long>(lastOf(b) - 1);
        panel.Update(gathered, Percent(lastOf(b), n));
      });
  return gathered;
}

// The sort-form line of each record made from the record itself, its title cleaned again: for a
// database whose titles are not held.
class CleanedRecordLines : public LineSource {
 public:
  CleanedRecordLines(const OldRecords* records, const TitleCleanOptions& options)
      : records_(records), options_(options) {}
  size_t MaxLine() const override { return kSortWorkLineMaxSize; }
  std::string_view Line(std::uint32_t place, char* room) const override {
    IndexRecord record;
    records_->Read(place, record, kRecordTitleBytes);
    std::string cleaned;
    CleanTitleInto(record.RecipeTitle(), options_, cleaned);
    char title[kWorkTitleWidth];
    WriteSortWorkTitle(title, cleaned);
    return {room, WriteSortWorkLine(room, title, place)};
  }
  void Prefetch(std::uint32_t place) const override { records_->Prefetch(place); }

 private:
  const OldRecords* records_;
  const TitleCleanOptions& options_;
};

}  // namespace

SortedForm BuildSortForm(Program& program, const SortTarget& target,
                         const TitleCleanOptions& options, WorkerPool& pool, TitleOrder& order,
                         size_t memoryBudget) {
  SectionScope scope(program, section::kSort);
  ProgressPanel panel(program, SortFormLayout());
  PlainFrame(program);
  ResetWorkFile(program);
  panel.ShowDatabase(target.folder, target.row);
  SortedForm form;
  std::unique_ptr<SortedLines> sorted;
  {
    IndexFile index(program.files, target.folder);
    std::uint64_t n = index.RecordCount();
    panel.ShowLabels();
    if (n >= 2) form.records = std::make_unique<OldRecords>(program.files, target.folder, n);
    // Held, a title is cleaned once and its line made from it, the quicker way; where the
    // titles do not fit, each is cleaned again wherever its line is made.
    form.inMemory = n <= memoryBudget / TitleOrder::kBytesPerRecipe;
    CleanedRecordLines cleanedAgain(form.records.get(), options);
    if (form.inMemory) order.Reset(n);
    LineSort sort(program.files, pool,
                  form.inMemory ? static_cast<const LineSource&>(order) : cleanedAgain,
                  n >= 2 ? n - 1 : 0, memoryBudget, kSortedWorkFileName, order.TakeBack());
    struct Made {
      std::vector<SortEntry> entries;
    };
    form.count = GatherBlocks<Made>(
        panel, pool, n,
        [&](std::uint64_t first, std::uint64_t last, Made& made) {
          made.entries.clear();
          IndexRecord record;
          std::string cleaned;
          char title[kWorkTitleWidth];
          for (std::uint64_t r = first; r <= last; ++r) {
            form.records->Read(r, record, kRecordTitleBytes);
            CleanTitleInto(record.RecipeTitle(), options, cleaned);
            if (form.inMemory) {
              made.entries.push_back(order.Set(r, cleaned));
            } else {
              WriteSortWorkTitle(title, cleaned);
              made.entries.push_back(SortWorkEntry(title, r));
            }
          }
        },
        [&](const Made& made) { sort.Add(made.entries.data(), made.entries.size()); });
    index.Close();
    program.Show();
    SortStep(program, form.count, [&] {
      sorted = sort.Finish(form.inMemory ? SortedInto::kMemoryWhereTheyFit : SortedInto::kOutput);
    });
  }
  if (form.inMemory) order.Keep(std::move(sorted));
  return form;
}

SortedCollection BuildListWorkFile(Program& program, WorkerPool& pool, size_t memoryBudget) {
  GatherRule rule{[](std::string_view title, char* out) {
                    size_t length = std::min(title.size(), kWorkKeyWidth);
                    for (size_t i = 0; i < length; ++i) out[i] = UpperAscii(title[i]);
                    return length;
                  },
                  false};
  return GatherSortedWorkLines(program, rule, pool, memoryBudget);
}
