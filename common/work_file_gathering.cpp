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
  size_t adding = 0;  // the range whose entries are being added
  {
    SectionScope scope(program, section::kGathering);
    PlainFrame(program);
    ResetWorkFile(program);
    sorted.indexes = std::make_unique<GatheredIndexes>(program);
    GatheredIndexes& indexes = *sorted.indexes;
    // The one choice between memory and the disk, by what fits. Every line is made again where
    // it is read, from its title held with its entry where all titles fit the budget beside the
    // entries: the indexes are read once, front to back, and the lines come from this memory.
    // Where only the entries fit, and the memory holds the indexes' pages too, the lines are made
    // from the records, seen in place. Otherwise the titles are held with their entries for as
    // many lines as fit, and each such part spilled as a sorted run, whose titles then go.
    const std::uint64_t places = indexes.Places();
    const size_t withTitle = HeldTitles::kBytesPerRecipe + LineSort::kBytesPerLine;
    bool fromRecords = places * withTitle > memoryBudget &&
                       places * LineSort::kBytesPerLine <= memoryBudget &&
                       indexes.SeeInPlace(memoryBudget);
    size_t entryBudget = memoryBudget;
    if (!fromRecords) {
      sorted.titles = std::make_unique<HeldTitles>(indexes);
      if (places * withTitle > memoryBudget)
        entryBudget = memoryBudget / withTitle * LineSort::kBytesPerLine;
    }
    sorted.source = std::make_unique<WorkLineSource>(indexes, rule.key, sorted.titles.get());
    sort = std::make_unique<LineSort>(program.files, pool, *sorted.source, indexes.Places(),
                                      entryBudget, kSortedWorkFileName);
    if (sorted.titles) sort->AfterSpill([&] { sorted.titles->LetGoBefore(adding); });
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
          adding = r;
          sort->Add(range.entries.data(), range.entries.size());
          gathered += (long long)range.entries.size();
          const GatheredIndex& db = indexes.Databases()[ranges[r].database];
          panel.Update(gathered, double(range.lastGathered) / double(db.recordCount) * 100);
        });
    showUpTo(indexes.Databases().size());
    adding = ranges.size();
    indexes.Close();
    program.Show();
  }
  SectionScope scope(program, section::kSort);
  SortStep(program, gathered, [&] { sorted.lines = sort->Finish(); });
  return sorted;
}
