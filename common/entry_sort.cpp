#include "entry_sort.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>
#include <vector>

#include "worker_pool.h"

namespace {

// A range is spread into buckets by 16 bits of the keys at a time: six digits.
constexpr size_t kBuckets = size_t(1) << 16;
constexpr int kDigits = 6;
// Runs of equal keys up to this many are ordered by their whole lines, made once each on one
// thread; a longer run is first ordered by its next bytes, so the memory for its lines stays
// small.
constexpr size_t kWholeLineRun = 4096;
// Lines whose records are asked for ahead of the one being made: their reads then overlap.
constexpr size_t kPrefetchAhead = 8;

inline size_t DigitOf(const SortEntry& entry, int digit) {
  return digit < 4 ? size_t(entry.prefix >> (48 - 16 * digit)) & 0xFFFF
                   : size_t(entry.rest >> (80 - 16 * digit)) & 0xFFFF;
}

inline std::uint8_t Shared(size_t bytes) {
  return std::uint8_t(std::min<size_t>(bytes, kSharedMost));
}

// What two lines share from the start of their keys on, for keys that differ.
inline size_t CommonStart(const SortEntry& a, const SortEntry& b) {
  size_t common = a.prefix != b.prefix ? size_t(__builtin_clzll(a.prefix ^ b.prefix)) / 8
                                       : 8 + size_t(__builtin_clz(a.rest ^ b.rest)) / 8;
  return std::min({common, StartBytes(a), StartBytes(b)});
}

// The entry of a line's bytes from `skip` on: its key one level deeper.
inline void SetDeeperKey(SortEntry& entry, std::string_view line, size_t skip) {
  entry = SortEntryOf(line.data() + skip, line.size() - skip, entry.place);
}

// A line made again, with its entry: its text where the source keeps it, or else at an offset
// in the text made.
struct MadeLine {
  const char* text;
  std::uint32_t length, offset;
  SortEntry entry;
};

// Whole-line order of lines that share their first `skip` bytes.
struct TextBefore {
  size_t skip;
  bool operator()(const MadeLine& a, const MadeLine& b) const {
    size_t common = std::min(a.length, b.length) - skip;
    int order = std::memcmp(a.text + skip, b.text + skip, common);
    return order != 0 ? order < 0 : a.length < b.length;
  }
};

// What line b shares with line a, both sharing their first `skip` bytes.
std::uint8_t SharedLines(const MadeLine& a, const MadeLine& b, size_t skip) {
  size_t common = std::min(a.length, b.length), at = skip;
  while (at < common && a.text[at] == b.text[at]) ++at;
  return at == common && a.length == b.length ? kSharedAll : Shared(at);
}

// Working memory of one thread's runs, kept at its largest.
struct RunScratch {
  std::vector<char> text;
  std::vector<MadeLine> lines;
};

// Entries [first, last) that share the digits of their keys before `digit`; their lines share
// their first `skip` bytes and the keys hold the next ones.
struct EntrySpan {
  SortEntry* first;
  SortEntry* last;
  int digit;
  size_t skip;
  size_t Size() const { return size_t(last - first); }
};

// The sort of all entries. Large ranges are spread into buckets one digit at a time, and a large
// run of equal keys gets the next bytes of its lines as its keys, made on all threads; the ranges
// left small enough for one thread are then sorted at once, the largest first. A run taken deeper
// gets its keys back at the end, so the shared bytes of the lines whose keys differ are found
// from the keys, level by level.
class EntrySorter {
 public:
  EntrySorter(SortEntry* entries, std::uint8_t* shared, size_t count, const LineSource& source,
              WorkerPool& pool)
      : entries_(entries),
        shared_(shared),
        count_(count),
        source_(source),
        pool_(pool),
        large_(std::max<size_t>(size_t(1) << 16, count / (size_t(pool.Size()) * 4))) {}

  void Sort() {
    std::vector<EntrySpan> pending = {{entries_, entries_ + count_, 0, 0}};
    while (!pending.empty()) {
      EntrySpan range = pending.back();
      pending.pop_back();
      if (range.Size() <= large_)
        small_.push_back(range);
      else if (range.digit < kDigits)
        Spread(range, pending);
      else if (StartBytes(*range.first) == kSortStartBytes)
        GoDeeper(range, pending);
      // Otherwise the lines are all equal.
    }
    SortSmallRanges();
    // Deeper runs after the runs inside them: each then holds its own level's keys.
    for (auto deeper = deeper_.rbegin(); deeper != deeper_.rend(); ++deeper) {
      MarkShared(deeper->range.first, deeper->range.last, deeper->range.skip);
      pool_.Run(Parts(deeper->range.Size()), [&](size_t p) {
        auto [from, to] = Part(deeper->range, p);
        for (SortEntry* entry = from; entry < to; ++entry) {
          entry->prefix = deeper->key.prefix;
          entry->rest = deeper->key.rest;
        }
      });
    }
    EntrySpan all{entries_, entries_ + count_, 0, 0};
    pool_.Run(Parts(count_), [&](size_t p) {
      auto [from, to] = Part(all, p);
      MarkShared(from == entries_ ? from : from - 1, to, 0);
    });
    shared_[0] = 0;
  }

 private:
  struct Deeper {
    EntrySpan range;  // with the skip of its own level
    SortEntry key;    // the keys its entries had before
  };

  size_t Parts(size_t size) const {
    return std::clamp<size_t>(size / 65536, 1, size_t(pool_.Size()) * 4);
  }
  std::pair<SortEntry*, SortEntry*> Part(const EntrySpan& range, size_t p) const {
    size_t size = range.Size(), parts = Parts(size);
    return {range.first + size * p / parts, range.first + size * (p + 1) / parts};
  }

  // The shared bytes of each line of (first, last) whose key differs from the line's before, and
  // of each equal to it; the runs of equal keys that go on have theirs from a deeper level.
  void MarkShared(const SortEntry* first, const SortEntry* last, size_t skip) {
    for (const SortEntry* entry = first + 1; entry < last; ++entry) {
      std::uint8_t& shared = shared_[entry - entries_];
      if (!SameStart(entry[-1], *entry))
        shared = Shared(skip + CommonStart(entry[-1], *entry));
      else if (StartBytes(*entry) < kSortStartBytes)
        shared = kSharedAll;
    }
  }

  // Moves every entry of the range into the bucket of its digit, in place: each entry taken out
  // of a wrong place is put where its own bucket fills next, and the one found there goes on in
  // its turn.
  void Spread(const EntrySpan& range, std::vector<EntrySpan>& pending) {
    size_t count = range.Size();
    SortEntry* entries = range.first;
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
        SortEntry entry = entries[next[bucket]];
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
        pending.push_back(
            {entries + start[bucket], entries + start[bucket + 1], range.digit + 1, range.skip});
  }

  // A large run of equal keys: the next bytes of its lines become its keys.
  void GoDeeper(const EntrySpan& range, std::vector<EntrySpan>& pending) {
    size_t skip = range.skip + kSortStartBytes;
    deeper_.push_back({{range.first, range.last, 0, skip}, *range.first});
    pool_.Run(Parts(range.Size()), [&](size_t p) {
      std::vector<char> room(source_.MaxLine());
      auto [from, to] = Part(range, p);
      for (SortEntry* entry = from; entry < to; ++entry) {
        if (to - entry > std::ptrdiff_t(kPrefetchAhead))
          source_.Prefetch(entry[kPrefetchAhead].place);
        SetDeeperKey(*entry, source_.Line(entry->place, room.data()), skip);
      }
    });
    pending.push_back({range.first, range.last, 0, skip});
  }

  void SortSmallRanges() {
    std::sort(small_.begin(), small_.end(),
              [](const EntrySpan& a, const EntrySpan& b) { return a.Size() > b.Size(); });
    std::atomic<size_t> next{0};
    size_t tasks = std::min(size_t(pool_.Size()), small_.size());
    pool_.Run(tasks, [&](size_t) {
      RunScratch scratch;
      for (size_t r = next++; r < small_.size(); r = next++) {
        const EntrySpan& range = small_[r];
        std::sort(range.first, range.last, StartBefore);
        OrderRuns(range.first, range.last, range.skip, scratch);
      }
    });
  }

  // Orders entries that are in the order of their keys by their lines, run by run of equal keys
  // that go on.
  void OrderRuns(SortEntry* first, SortEntry* last, size_t skip, RunScratch& scratch) {
    for (SortEntry* run = first; run < last;) {
      SortEntry* end = run + 1;
      while (end < last && SameStart(*run, *end)) ++end;
      if (end - run > 1 && StartBytes(*run) == kSortStartBytes)
        OrderRun(run, end, last, skip + kSortStartBytes, scratch);
      run = end;
    }
  }

  // A run of entries whose lines share their first `skip` bytes, put in the order of the lines.
  // The lines are asked for ahead up to `ahead`, into the runs after this one.
  void OrderRun(SortEntry* first, SortEntry* last, const SortEntry* ahead, size_t skip,
                RunScratch& scratch) {
    size_t count = size_t(last - first), room = source_.MaxLine();
    if (count <= kWholeLineRun) {
      scratch.lines.resize(count);
      size_t used = 0;
      // Those the run before asked for ahead are near already; asking again costs little.
      for (const SortEntry* entry = first; entry < first + kPrefetchAhead && entry < ahead; ++entry)
        source_.Prefetch(entry->place);
      for (size_t i = 0; i < count; ++i) {
        if (first + i + kPrefetchAhead < ahead) source_.Prefetch(first[i + kPrefetchAhead].place);
        if (scratch.text.size() < used + room) scratch.text.resize(2 * (used + room));
        char* at = scratch.text.data() + used;
        std::string_view line = source_.Line(first[i].place, at);
        bool made = line.data() == at;
        scratch.lines[i] = {made ? nullptr : line.data(), std::uint32_t(line.size()),
                            std::uint32_t(used), first[i]};
        if (made) used += line.size();
      }
      for (MadeLine& line : scratch.lines)
        if (!line.text) line.text = scratch.text.data() + line.offset;
      std::sort(scratch.lines.begin(), scratch.lines.end(), TextBefore{skip});
      for (size_t i = 0; i < count; ++i) {
        first[i] = scratch.lines[i].entry;
        if (i > 0)
          shared_[first + i - entries_] = SharedLines(scratch.lines[i - 1], scratch.lines[i], skip);
      }
      return;
    }
    SortEntry key = *first;
    if (scratch.text.size() < room) scratch.text.resize(room);
    for (SortEntry* entry = first; entry < last; ++entry) {
      if (last - entry > std::ptrdiff_t(kPrefetchAhead))
        source_.Prefetch(entry[kPrefetchAhead].place);
      SetDeeperKey(*entry, source_.Line(entry->place, scratch.text.data()), skip);
    }
    std::sort(first, last, StartBefore);
    OrderRuns(first, last, skip, scratch);
    MarkShared(first, last, skip);
    for (SortEntry* entry = first; entry < last; ++entry) {
      entry->prefix = key.prefix;
      entry->rest = key.rest;
    }
  }

  SortEntry* entries_;
  std::uint8_t* shared_;
  size_t count_;
  const LineSource& source_;
  WorkerPool& pool_;
  size_t large_;
  std::vector<EntrySpan> small_;
  std::vector<Deeper> deeper_;
};

}  // namespace

void SortEntries(SortEntry* entries, std::uint8_t* shared, size_t count, const LineSource& source,
                 WorkerPool& pool) {
  if (count == 0) return;
  EntrySorter(entries, shared, count, source, pool).Sort();
}
