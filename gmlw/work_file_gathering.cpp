#include "work_file_gathering.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finder_options.h"
#include "formats.h"
#include "frames.h"
#include "gathered_indexes.h"
#include "held_work_lines.h"
#include "large_buffer.h"
#include "program.h"
#include "progress_panel.h"
#include "recipe_files.h"
#include "sorted_titles.h"
#include "system_info.h"
#include "work_file.h"
#include "work_line_writer.h"
#include "worker_pool.h"

namespace {

constexpr int kGatheringSection = 3100;
constexpr int kSortSection = 3200;
// Up to this many cores a collection's lines are held when they fit, rather than its entries.
constexpr int kFewCores = 4;

// What one block of records gave.
struct BlockResult {
  long long count = 0;
  std::uint64_t lastGathered = 0;  // the position of the last record gathered, 0 for none
};

struct BlockLines : BlockResult {
  // Kept at its largest size between blocks: growing a buffer fills it, which costs as much as
  // the lines themselves.
  std::vector<char> buffer;
  size_t size = 0;
};

struct GatherRule {
  KeyFilter filter;
  bool includeFlagged;
};

GatherRule RuleOf(const FinderOptions& options) {
  return {{options.IgnoreSpecial(), options.IgnoreNumerics()}, options.IncludeFlagged()};
}

// The work-file lines of one block of records.
void FormatBlock(const GatheredIndexes& indexes, const RecordBlock& block, const GatherRule& rule,
                 BlockLines& out) {
  const GatheredIndex& db = indexes.Databases()[block.database];
  out.size = 0;
  out.count = 0;
  out.lastGathered = 0;
  std::uint64_t records = block.last - block.first + 1;
  size_t room = size_t(records) * WorkLineMaxSize(db.folder.size());
  if (out.buffer.size() < room) out.buffer.resize(room);
  char* end = out.buffer.data();
  indexes.ForEachRecord(
      block.database, block.first, block.last, [&](std::uint64_t k, const IndexRecord& record) {
        if (record.IsFlaggedForDeletion() && !rule.includeFlagged) return;
        end = WriteWorkLine(end, record.RecipeTitle(), rule.filter, RecipeNumber(k), db.folder);
        ++out.count;
        out.lastGathered = k;
      });
  out.size = size_t(end - out.buffer.data());
}

// The sort entries of one block of records, written at the places of its records; the ones
// passed over leave a gap that the caller closes.
void EntryBlock(const GatheredIndexes& indexes, const RecordBlock& block, const GatherRule& rule,
                TitleEntry* entries, BlockResult& out) {
  const GatheredIndex& db = indexes.Databases()[block.database];
  out.count = 0;
  out.lastGathered = 0;
  std::uint64_t firstPlace = db.firstPlace + (block.first - 2);
  TitleEntry* at = entries + firstPlace;
  indexes.ForEachRecord(block.database, block.first, block.last,
                        [&](std::uint64_t k, const IndexRecord& record) {
                          if (record.IsFlaggedForDeletion() && !rule.includeFlagged) return;
                          char start[kWorkLinePrefix];
                          WriteWorkLinePrefix(start, record.RecipeTitle(), rule.filter);
                          SetEntryStart(*at, start);
                          at->place = std::uint32_t(db.firstPlace + (k - 2));
                          ++at;
                          ++out.count;
                          out.lastGathered = k;
                        });
}

ProgressLayout GatheringLayout() {
  ProgressLayout layout;
  layout.activity = "Building work file from Database File ##:";
  layout.counterLabel = "Titles gathered to process:              ";
  return layout;
}

// The gathering's walk over the databases with its panel. The blocks are made on every core, a
// window of them ahead of the one taken; each is taken in order by `take`, and `opened` is told
// of each database whose index opened, before its panel is complete.
template <class Slot>
long long Gather(Program& program, GatheredIndexes& indexes, WorkerPool& pool,
                 const std::function<void(size_t, Slot&)>& make,
                 const std::function<void(size_t, Slot&)>& take,
                 const std::function<void()>& opened) {
  const std::vector<RecordBlock>& blocks = indexes.Blocks();
  OrderedWindow<Slot> made(pool, blocks.size(), size_t(pool.Size()) * 3, make);
  ProgressPanel panel(program, GatheringLayout());
  long long gathered = 0;
  size_t b = 0;
  std::vector<GatheredIndex>& databases = indexes.Databases();
  for (size_t d = 0; d < databases.size(); ++d) {
    GatheredIndex& db = databases[d];
    panel.ShowDatabase(db.folder, db.row);
    if (db.openError) throw TrappedError{db.openError};
    opened();
    panel.ShowLabels();
    for (; b < blocks.size() && blocks[b].database == d; ++b) {
      Slot& slot = made.Take(b);
      if (slot.count > 0) {
        take(b, slot);
        gathered += slot.count;
        panel.Update(gathered, double(slot.lastGathered) / double(db.recordCount) * 100);
      }
      made.Release(b);
    }
  }
  return gathered;
}

}  // namespace

long long GatherWorkFile(Program& program, const FinderOptions& options) {
  SectionScope scope(program, kGatheringSection);
  PlainFrame(program);
  ResetWorkFile(program);
  GatheredIndexes indexes(program, false);
  GatherRule rule = RuleOf(options);
  WorkerPool pool(UsableCores());
  std::unique_ptr<FileHandle> workFile;
  long long gathered = Gather<BlockLines>(
      program, indexes, pool,
      [&](size_t b, BlockLines& lines) { FormatBlock(indexes, indexes.Blocks()[b], rule, lines); },
      [&](size_t, BlockLines& lines) { workFile->Append(lines.buffer.data(), lines.size); },
      [&] {
        if (!workFile) workFile = program.files.Open(kWorkFileName, OpenMode::kAppend);
      });
  indexes.Close();
  if (workFile) workFile->Close();
  return gathered;
}

long long BuildSortedWorkFile(Program& program, const FinderOptions& options) {
  long long workFileTitleCount = GatherWorkFile(program, options);
  SectionScope scope(program, kSortSection);
  SortStep(program, workFileTitleCount);
  return workFileTitleCount;
}

std::unique_ptr<SortedWorkLines> BuildSortedWorkLines(Program& program,
                                                      const FinderOptions& options,
                                                      std::unique_ptr<GatheredIndexes>& indexes,
                                                      WorkerPool& pool, size_t entryBudget) {
  std::unique_ptr<SortedWorkLines> sorted;
  std::function<void()> sort;
  {
    SectionScope scope(program, kGatheringSection);
    PlainFrame(program);
    ResetWorkFile(program);
    indexes = std::make_unique<GatheredIndexes>(program, true);
    std::uint64_t places = indexes->Places(), lineBytes = 0;
    for (const GatheredIndex& db : indexes->Databases())
      if (db.recordCount >= 2)
        lineBytes += (db.recordCount - 1) * WorkLineMaxSize(db.folder.size());
    GatherRule rule = RuleOf(options);
    // Entries cost making each line again, on every core; lines cost the fresh memory they
    // take. With few cores the first costs more.
    bool fewCores = pool.Size() <= kFewCores;
    if (fewCores && HeldWorkLines::BytesFor(lineBytes, places) <= entryBudget) {
      auto lines = std::make_unique<HeldWorkLines>(size_t(lineBytes), size_t(places));
      Gather<BlockLines>(
          program, *indexes, pool,
          [&](size_t b, BlockLines& block) {
            FormatBlock(*indexes, indexes->Blocks()[b], rule, block);
          },
          [&](size_t, BlockLines& block) {
            lines->Add(block.buffer.data(), block.size, size_t(block.count));
          },
          [] {});
      indexes->Close();
      indexes.reset();
      sort = [&pool, held = lines.get()] { held->Sort(pool); };
      sorted = std::move(lines);
    } else if (places <= std::uint64_t(UINT32_MAX) && places * sizeof(TitleEntry) <= entryBudget) {
      LargeBuffer entries(std::max<size_t>(1, size_t(places)) * sizeof(TitleEntry));
      auto* entry = reinterpret_cast<TitleEntry*>(entries.data());
      size_t kept = 0;
      long long gathered = Gather<BlockResult>(
          program, *indexes, pool,
          [&](size_t b, BlockResult& result) {
            EntryBlock(*indexes, indexes->Blocks()[b], rule, entry, result);
          },
          [&](size_t b, BlockResult& result) {
            // Close the gaps of the recipes passed over.
            const RecordBlock& block = indexes->Blocks()[b];
            size_t from = size_t(indexes->Databases()[block.database].firstPlace + block.first - 2);
            if (from != kept)
              std::memmove(entry + kept, entry + from, size_t(result.count) * sizeof(TitleEntry));
            kept += size_t(result.count);
          },
          [] {});
      auto titles = std::make_unique<SortedTitles>(*indexes, rule.filter, std::move(entries),
                                                   size_t(gathered));
      sort = [&pool, held = titles.get()] { held->Sort(pool); };
      sorted = std::move(titles);
    } else {
      indexes->Close();
      indexes.reset();
      return nullptr;
    }
  }
  SectionScope scope(program, kSortSection);
  SortStep(program, (long long)sorted->Count(), [&] {
    sort();
    DeleteSortedWorkFile(program);
  });
  return sorted;
}
