#include "work_file_gathering.h"

#include <vector>

#include "frames.h"
#include "line_sort.h"
#include "pool_waves.h"
#include "program.h"
#include "progress_panel.h"
#include "recipe_files.h"
#include "work_file.h"

namespace {

constexpr int kGatheringSection = 3100;
constexpr int kSortSection = 3200;

// The entries of one range of records, their titles where they are held, and the last record
// gathered (0 for none).
struct GatheredRange {
  // Kept at its largest between ranges: growing a buffer fills it anew.
  std::vector<SortEntry> entries;
  HeldTitles::Range titles;
  std::uint64_t lastGathered = 0;
};

void GatherRange(const SortedCollection& sorted, const RecordRange& range, bool includeFlagged,
                 GatheredRange& out) {
  const GatheredIndex& db = sorted.indexes->Databases()[range.database];
  out.entries.clear();
  out.titles.Clear();
  if (sorted.titles)
    out.titles.text.reserve(size_t(range.last - range.first + 1) * HeldTitles::kBytesPerRecipe);
  out.lastGathered = 0;
  sorted.indexes->ForEachRecord(
      range.database, range.first, range.last, [&](std::uint64_t k, const IndexRecord& record) {
        bool gathered = !record.IsFlaggedForDeletion() || includeFlagged;
        if (sorted.titles) out.titles.Add(gathered ? record.RecipeTitle() : std::string_view());
        if (!gathered) return;
        out.entries.push_back(
            sorted.source->EntryOf(record.RecipeTitle(), std::uint32_t(db.firstPlace + k - 2)));
        out.lastGathered = k;
      });
}

ProgressLayout GatheringLayout() {
  ProgressLayout layout;
  layout.activity = "Building work file from Database File ##:";
  layout.counterLabel = "Titles gathered to process:              ";
  return layout;
}

}  // namespace

SortedCollection GatherSortedWorkLines(Program& program, const GatherRule& rule, WorkerPool& pool,
                                       size_t memoryBudget) {
  SortedCollection sorted;
  std::unique_ptr<LineSort> sort;
  long long gathered = 0;
  {
    SectionScope scope(program, kGatheringSection);
    PlainFrame(program);
    ResetWorkFile(program);
    sorted.indexes = std::make_unique<GatheredIndexes>(program);
    GatheredIndexes& indexes = *sorted.indexes;
    // The titles are held where they fit beside the sort's entries, and each line is made again
    // from its title: the indexes are read once, front to back, and the lines the sort and the
    // readers make stay in the titles' memory. A collection too large for that has its lines
    // made from its records, its indexes seen in place.
    std::uint64_t titleBytes = indexes.Places() * HeldTitles::kBytesPerRecipe;
    std::uint64_t entryBytes = indexes.Places() * LineSort::kBytesPerLine;
    if (titleBytes + entryBytes <= memoryBudget) {
      sorted.titles = std::make_unique<HeldTitles>(indexes);
      memoryBudget -= size_t(titleBytes);
    } else {
      indexes.SeeInPlace();
    }
    sorted.source = std::make_unique<WorkLineSource>(indexes, rule.key, sorted.titles.get());
    sort = std::make_unique<LineSort>(program.files, pool, *sorted.source, indexes.Places(),
                                      memoryBudget, kSortedWorkFileName);
    // The ranges are gathered on every core, a wave of them ahead of the ones taken; each is
    // taken in order, and each database's panel is shown as its first range comes.
    const std::vector<RecordRange>& ranges = indexes.Ranges();
    ProgressPanel panel(program, GatheringLayout());
    size_t next = 0;  // the database whose panel comes next
    auto showUpTo = [&](size_t database) {
      for (; next <= database && next < indexes.Databases().size(); ++next) {
        const GatheredIndex& db = indexes.Databases()[next];
        panel.ShowDatabase(db.folder, db.row);
        if (db.openError) throw *db.openError;
        panel.ShowLabels();
      }
    };
    MakeInWaves<GatheredRange>(
        pool, ranges.size(), size_t(pool.Size()) * 2,
        [&](size_t r, GatheredRange& out) {
          GatherRange(sorted, ranges[r], rule.includeFlagged, out);
        },
        [&](size_t r, GatheredRange& range) {
          showUpTo(ranges[r].database);
          if (sorted.titles) sorted.titles->Keep(r, range.titles);
          if (range.entries.empty()) return;
          sort->Add(range.entries.data(), range.entries.size());
          gathered += (long long)range.entries.size();
          const GatheredIndex& db = indexes.Databases()[ranges[r].database];
          panel.Update(gathered, double(range.lastGathered) / double(db.recordCount) * 100);
        });
    showUpTo(indexes.Databases().size());
    program.Show();
  }
  SectionScope scope(program, kSortSection);
  SortStep(program, gathered, [&] { sorted.lines = sort->Finish(); });
  return sorted;
}
