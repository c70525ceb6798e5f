#include "title_sort.h"

#include <algorithm>
#include <array>
#include <vector>

#include "worker_pool.h"

namespace {

// A range is spread into buckets by 16 bits of the entries' starts at a time: six digits.
constexpr size_t kBuckets = size_t(1) << 16;
constexpr int kDigits = 6;
// Runs of equal starts up to this many are ordered by their whole lines, made once each; a
// longer run is first ordered by its next bytes, so the memory for its lines stays small.
constexpr size_t kWholeLineRun = size_t(1) << 14;
// A deeper level takes this many bytes of the lines; the last byte of its start says how many of
// them the line has (a shorter line comes first).
constexpr size_t kLevelBytes = 11;

inline size_t DigitOf(const TitleEntry& entry, int digit) {
  return digit < 4 ? size_t(entry.prefix >> (48 - 16 * digit)) & 0xFFFF
                   : size_t(entry.more >> (80 - 16 * digit)) & 0xFFFF;
}

// The next bytes of a line from `skip` on as its entry's start.
void SetDeeperStart(TitleEntry& entry, const char* line, size_t length, size_t skip) {
  size_t have = length > skip ? std::min(length - skip, kLevelBytes) : 0;
  char bytes[12] = {};
  std::memcpy(bytes, line + skip, have);
  bytes[kLevelBytes] = char(have);
  SetEntryStart(entry, bytes);
}

// Working memory of one thread's runs, kept at its largest.
struct RunScratch {
  std::vector<char> text;
  std::vector<MadeLine> lines;
  std::vector<char> line;
};

// Whole-line order of lines that share their first `skip` bytes.
struct TextBefore {
  const char* text;
  size_t skip;
  bool operator()(const MadeLine& a, const MadeLine& b) const {
    size_t common = std::min(a.length, b.length);
    int order = common > skip
                    ? std::memcmp(text + a.offset + skip, text + b.offset + skip, common - skip)
                    : 0;
    return order != 0 ? order < 0 : a.length < b.length;
  }
};

void OrderRun(TitleEntry* first, TitleEntry* last, size_t skip, const PlaceLine& makeLine,
              size_t maxLine, RunScratch& scratch);

// Orders entries that are already in order of their starts at a deeper level, run by run of
// equal starts.
void OrderRuns(TitleEntry* first, TitleEntry* last, size_t skip, const PlaceLine& makeLine,
               size_t maxLine, RunScratch& scratch) {
  for (TitleEntry* run = first; run < last;) {
    TitleEntry* end = run + 1;
    while (end < last && SameStart(*run, *end)) ++end;
    // A start that ends the line leaves nothing to order by.
    if (end - run > 1 && (run->more & 0xFF) == kLevelBytes)
      OrderRun(run, end, skip, makeLine, maxLine, scratch);
    run = end;
  }
}

void OrderRun(TitleEntry* first, TitleEntry* last, size_t skip, const PlaceLine& makeLine,
              size_t maxLine, RunScratch& scratch) {
  size_t count = size_t(last - first);
  if (count <= kWholeLineRun) {
    scratch.text.resize(count * maxLine);
    scratch.lines.resize(count);
    size_t used = 0;
    for (size_t i = 0; i < count; ++i) {
      size_t length = makeLine(first[i].place, scratch.text.data() + used);
      scratch.lines[i] = {std::uint32_t(used), std::uint32_t(length), first[i]};
      used += length;
    }
    std::sort(scratch.lines.begin(), scratch.lines.end(), TextBefore{scratch.text.data(), skip});
    for (size_t i = 0; i < count; ++i) first[i] = scratch.lines[i].entry;
    return;
  }
  // The next bytes of every line as its start.
  scratch.line.resize(maxLine + kLevelBytes);
  for (TitleEntry* entry = first; entry < last; ++entry) {
    char* line = scratch.line.data();
    SetDeeperStart(*entry, line, makeLine(entry->place, line), skip);
  }
  std::sort(first, last, EntryBefore);
  OrderRuns(first, last, skip + kLevelBytes, makeLine, maxLine, scratch);
}

// Entries [first, last) that share the digits of their starts before `digit`. Whole: the
// starts are the first 12 bytes of the lines; otherwise the lines share their first `skip` bytes
// and the starts hold the next ones (SetDeeperStart).
struct Range {
  TitleEntry* first;
  TitleEntry* last;
  int digit;
  size_t skip;
  bool whole;
  size_t Size() const { return size_t(last - first); }
};

// The sort of all entries. Large ranges are spread into buckets one digit at a time, and a large
// run of equal starts gets the next bytes of its lines as its starts, made on all threads; the
// ranges left small enough for one thread are then sorted at once, the largest first.
class EntrySorter {
 public:
  EntrySorter(const PlaceLine& line, size_t maxLine, WorkerPool& pool, size_t count)
      : line_(line),
        maxLine_(maxLine),
        pool_(pool),
        large_(std::max<size_t>(size_t(1) << 16, count / (size_t(pool.Size()) * 4))) {}

  void Sort(TitleEntry* entries, size_t count) {
    std::vector<Range> pending = {{entries, entries + count, 0, 0, true}};
    while (!pending.empty()) {
      Range range = pending.back();
      pending.pop_back();
      if (range.Size() <= large_)
        small_.push_back(range);
      else if (range.digit < kDigits)
        Spread(range, pending);
      else
        GoDeeper(range, pending);
    }
    std::sort(small_.begin(), small_.end(),
              [](const Range& a, const Range& b) { return a.Size() > b.Size(); });
    pool_.Run(small_.size(), [&](size_t task) { SortSmall(small_[task]); });
    for (const auto& [range, start] : restore_)
      for (TitleEntry* entry = range.first; entry < range.last; ++entry) {
        entry->prefix = start.prefix;
        entry->more = start.more;
      }
  }

 private:
  // Moves every entry of the range into the bucket of its digit, in place: each entry taken out
  // of a wrong place is put where its own bucket fills next, and the one found there goes on in
  // its turn.
  void Spread(const Range& range, std::vector<Range>& pending) {
    size_t count = range.Size();
    TitleEntry* entries = range.first;
    size_t slices = std::min<size_t>(size_t(pool_.Size()), std::max<size_t>(1, count / 65536));
    std::vector<std::vector<std::uint32_t>> counts(slices, std::vector<std::uint32_t>(kBuckets));
    pool_.Run(slices, [&](size_t s) {
      std::vector<std::uint32_t>& mine = counts[s];
      for (size_t i = count * s / slices; i < count * (s + 1) / slices; ++i)
        ++mine[DigitOf(entries[i], range.digit)];
    });
    std::vector<size_t> start(kBuckets + 1);
    for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
      size_t size = 0;
      for (const auto& slice : counts) size += slice[bucket];
      start[bucket + 1] = start[bucket] + size;
    }
    std::vector<size_t> next(start.begin(), start.end() - 1);
    for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
      size_t end = start[bucket + 1];
      while (next[bucket] < end) {
        TitleEntry entry = entries[next[bucket]];
        size_t target = DigitOf(entry, range.digit);
        while (target != bucket) {
          std::swap(entry, entries[next[target]++]);
          target = DigitOf(entry, range.digit);
        }
        entries[next[bucket]++] = entry;
      }
    }
    for (size_t bucket = 0; bucket < kBuckets; ++bucket)
      if (start[bucket + 1] - start[bucket] > 1)
        pending.push_back({entries + start[bucket], entries + start[bucket + 1], range.digit + 1,
                           range.skip, range.whole});
  }

  // A large run of equal starts: the next bytes of its lines become its starts.
  void GoDeeper(const Range& range, std::vector<Range>& pending) {
    // A start that ends the line leaves nothing to order by.
    if (!range.whole && (range.first->more & 0xFF) != kLevelBytes) return;
    size_t skip = range.whole ? 12 : range.skip + kLevelBytes;
    if (range.whole) restore_.push_back({range, *range.first});
    size_t count = range.Size();
    size_t parts = size_t(pool_.Size()) * 4;
    pool_.Run(parts, [&](size_t p) {
      std::vector<char> line(maxLine_ + kLevelBytes);
      for (size_t i = count * p / parts; i < count * (p + 1) / parts; ++i) {
        TitleEntry& entry = range.first[i];
        SetDeeperStart(entry, line.data(), line_(entry.place, line.data()), skip);
      }
    });
    pending.push_back({range.first, range.last, 0, skip, false});
  }

  void SortSmall(const Range& range) {
    std::sort(range.first, range.last, EntryBefore);
    RunScratch scratch;
    if (!range.whole) {
      OrderRuns(range.first, range.last, range.skip + kLevelBytes, line_, maxLine_, scratch);
      return;
    }
    for (TitleEntry* run = range.first; run < range.last;) {
      TitleEntry* end = run + 1;
      while (end < range.last && SameStart(*run, *end)) ++end;
      if (size_t(end - run) > kLongRun) {
        // Its deeper levels change the starts: they are put back for the reader's runs.
        TitleEntry start = *run;
        OrderRun(run, end, 12, line_, maxLine_, scratch);
        for (TitleEntry* entry = run; entry < end; ++entry) {
          entry->prefix = start.prefix;
          entry->more = start.more;
        }
      }
      run = end;
    }
  }

  const PlaceLine& line_;
  size_t maxLine_;
  WorkerPool& pool_;
  size_t large_;
  std::vector<Range> small_;
  std::vector<std::pair<Range, TitleEntry>> restore_;
};

}  // namespace

void SortTitleEntries(TitleEntry* entries, size_t count, const PlaceLine& line, size_t maxLine,
                      WorkerPool& pool) {
  if (count < 2) return;
  EntrySorter(line, maxLine, pool, count).Sort(entries, count);
}

void OrderByLines(MadeLine* first, MadeLine* last, const char* text) {
  for (MadeLine* run = first; run < last;) {
    MadeLine* end = run + 1;
    while (end < last && SameStart(run->entry, end->entry)) ++end;
    if (end - run > 1) std::sort(run, end, TextBefore{text, 12});
    run = end;
  }
}
