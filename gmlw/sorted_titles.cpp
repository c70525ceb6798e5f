/*
 * Turns sorted title entries back into work-file lines, block by block. Sort orders the entries by
 * their starts and leaves short runs of equal starts unsettled, so it has to run before Blocks.
 * SortedTitleBlocks then cuts the entries into blocks, makes their lines on the pool and settles
 * those runs, while Next hands the finished texts out in order. The blocks work directly on the
 * entries of SortedTitles, which must therefore outlive them.
 */
#include "sorted_titles.h"

#include <algorithm>
#include <string>

#include "work_file_line.h"
#include "work_line_writer.h"

namespace {
// Lines per block of sorted lines, about.
constexpr size_t kBlockLines = 4096;
// Records asked for ahead of the line being made: their reads then overlap.
constexpr size_t kPrefetchAhead = 8;
}  // namespace

SortedTitles::SortedTitles(GatheredIndexes& indexes, KeyFilter filter, LargeBuffer entries,
                           size_t count)
    : indexes_(indexes), filter_(filter), entries_(std::move(entries)), count_(count) {
  // The longest folder name sets the longest possible line, and that bound sizes the buffers for
  // lines made later.
  size_t folder = 0;
  for (const GatheredIndex& db : indexes_.Databases()) folder = std::max(folder, db.folder.size());
  maxLine_ = WorkLineMaxSize(folder);
}

// Finds the database of the place, then the record within it, and makes the line from that
// record's fields. Pool threads call this at the same time, so it must not change shared state.
size_t SortedTitles::WriteLine(std::uint32_t place, char* out) const {
  size_t database = indexes_.DatabaseOf(place);
  std::uint64_t k = indexes_.RecordOf(database, place);
  IndexRecord record;
  indexes_.ReadFields(database, k, record);
  char* end = WriteWorkLine(out, record.RecipeTitle(), filter_, RecipeNumber(k),
                            indexes_.Databases()[database].folder);
  // The written line ends in CR LF, which the returned length leaves out; the next line may
  // overwrite those two bytes.
  return size_t(end - out) - 2;
}

void SortedTitles::Prefetch(std::uint32_t place) const {
  size_t database = indexes_.DatabaseOf(place);
  indexes_.Prefetch(database, indexes_.RecordOf(database, place));
}

void SortedTitles::Sort(WorkerPool& pool) {
  SortTitleEntries(
      reinterpret_cast<TitleEntry*>(entries_.data()), count_,
      [this](std::uint32_t place, char* out) { return WriteLine(place, out); }, maxLine_, pool);
}

std::unique_ptr<TextBlocks> SortedTitles::Blocks(WorkerPool& pool, LineForm form) {
  return std::make_unique<SortedTitleBlocks>(*this, pool, form);
}

SortedTitleBlocks::SortedTitleBlocks(SortedTitles& titles, WorkerPool& pool, LineForm form)
    : titles_(titles), form_(form) {
  // A block ends where a run of equal starts ends, unless the run is longer than the sort left
  // to its readers.
  const TitleEntry* entries = titles_.Entries();
  // A block takes 4096 entries and up to 1024 more while the run at its end goes on, so at most
  // 5120. A run still unfinished then has more than 1024 entries and was already put in line order
  // by the sort, so cutting it does no harm.
  size_t count = titles_.Count();
  for (size_t first = 0; first < count;) {
    starts_.push_back(first);
    size_t end = std::min(count, first + kBlockLines);
    for (size_t extra = 0;
         end < count && extra < kLongRun && SameStart(entries[end - 1], entries[end]); ++extra)
      ++end;
    first = end;
  }
  // The closing count gives the last block an end too, so block b always spans starts_[b] to
  // starts_[b + 1].
  starts_.push_back(count);
  // Created last, because its tasks read starts_, which must be complete by then.
  window_ = std::make_unique<OrderedWindow<Block>>(
      pool, starts_.size() - 1, size_t(pool.Size()) * 2,
      [this](size_t block, Block& out) { Make(block, out); });
}

// Makes the lines in entry order, sorts their descriptions and then copies the text out in final
// order. Blocks may be made at the same time, since each writes only to its own range of entries.
void SortedTitleBlocks::Make(size_t block, Block& out) {
  TitleEntry* entries = titles_.Entries();
  size_t first = starts_[block], last = starts_[block + 1], count = last - first;
  // Two bytes beyond the longest line leave space for the CR LF that WriteLine also writes.
  size_t room = titles_.MaxLine() + 2;
  if (out.made.size() < count * room) out.made.resize(count * room);
  out.lines.resize(count);
  size_t used = 0;
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) titles_.Prefetch(entries[first + i + kPrefetchAhead].place);
    size_t length = titles_.WriteLine(entries[first + i].place, out.made.data() + used);
    out.lines[i] = {std::uint32_t(used), std::uint32_t(length), entries[first + i]};
    used += length;
  }
  OrderByLines(out.lines.data(), out.lines.data() + count, out.made.data());

  if (out.text.size() < count * room) out.text.resize(count * room);
  char* at = out.text.data();
  std::string listLine;
  for (size_t i = 0; i < count; ++i) {
    const MadeLine& line = out.lines[i];
    // Storing the settled order means that a later reader finds these runs already sorted.
    entries[first + i] = line.entry;
    at = PutLine(at, std::string_view(out.made.data() + line.offset, line.length), form_, listLine);
  }
  out.size = size_t(at - out.text.data());
}

// The text belongs to the block's buffer and must not be used after the following call, which
// releases that block.
bool SortedTitleBlocks::Next(std::string_view& text, size_t& lines) {
  if (next_ > 0) window_->Release(next_ - 1);
  // With no entries starts_ holds just the closing 0, so the first call already returns false.
  if (next_ + 1 >= starts_.size()) return false;
  Block& block = window_->Take(next_);
  text = std::string_view(block.text.data(), block.size);
  lines = starts_[next_ + 1] - starts_[next_];
  ++next_;
  return true;
}
