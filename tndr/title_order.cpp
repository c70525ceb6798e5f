#include "title_order.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "sort_work_line.h"
#include "work_file_line.h"

namespace {

constexpr size_t kTitleBytes = kWorkTitleWidth;

// Eight bytes from at, upper case, as one big-endian number: numbers compare as the bytes do.
// The case is changed on all eight at once: a byte from a to z loses 0x20, every other byte,
// those of 0x80 and above included, stays.
std::uint64_t UpperKey(const char* at) {
  std::uint64_t x;
  std::memcpy(&x, at, 8);
  if constexpr (std::endian::native == std::endian::little) x = __builtin_bswap64(x);
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
  std::uint64_t low7 = x & ~kHigh;
  std::uint64_t aboveZ = low7 + kOnes * (0x7F - 'z');
  std::uint64_t fromA = low7 + kOnes * (0x80 - 'a');
  std::uint64_t lower = (fromA ^ aboveZ) & ~x & kHigh;
  return x - (lower >> 2);
}

// Whether the text of record number a comes before that of b in the line. The blank after the
// digits sorts before any digit, so a shorter text comes before a longer one it begins.
bool NumberTextBefore(std::uint32_t a, std::uint32_t b) {
  char textA[10], textB[10];
  char* endA = std::to_chars(textA, textA + sizeof textA, a).ptr;
  char* endB = std::to_chars(textB, textB + sizeof textB, b).ptr;
  return std::lexicographical_compare(textA, endA, textB, endB);
}

}  // namespace

struct TitleOrder::Before {
  const char* titles;
  bool operator()(const Entry& a, const Entry& b) const {
    if (a.key != b.key) return a.key < b.key;
    if (a.more != b.more) return a.more < b.more;
    const char* ta = titles + size_t(a.record - 2) * kTitleBytes;
    const char* tb = titles + size_t(b.record - 2) * kTitleBytes;
    // The rest of the key, upper case, eight bytes at a time; only where it is all the same
    // does the title as it is decide.
    static_assert((kTitleBytes - 12) % 8 == 0);
    for (size_t i = 12; i < kTitleBytes; i += 8) {
      std::uint64_t ka = UpperKey(ta + i), kb = UpperKey(tb + i);
      if (ka != kb) return ka < kb;
    }
    int asIs = std::memcmp(ta, tb, kTitleBytes);
    if (asIs != 0) return asIs < 0;
    return NumberTextBefore(a.record, b.record);
  }
};

void TitleOrder::Reset(std::uint64_t n) {
  size_ = n >= 2 ? n - 1 : 0;
  if (size_ <= room_) return;
  room_ = size_;
  entries_.reset();
  spare_.reset();
  titles_.reset();
  // Not cleared: every byte is written by Set, on the threads that gather.
  entries_ = std::make_unique_for_overwrite<Entry[]>(size_t(room_));
  spare_ = std::make_unique_for_overwrite<Entry[]>(size_t(room_));
  titles_ = std::make_unique_for_overwrite<char[]>(size_t(room_) * kTitleBytes);
}

void TitleOrder::Set(std::uint64_t r, std::string_view cleanedTitle) {
  char* title = titles_.get() + size_t(r - 2) * kTitleBytes;
  WriteSortWorkTitle(title, cleanedTitle);
  entries_[size_t(r - 2)] = {UpperKey(title), std::uint32_t(UpperKey(title + 4)), std::uint32_t(r)};
}

std::string_view TitleOrder::Title(std::uint64_t r) const {
  return {titles_.get() + size_t(r - 2) * kTitleBytes, kTitleBytes};
}

void TitleOrder::Sort(WorkerPool& pool) {
  // A sample sort: splitters taken from a sorted sample cut the entries into buckets of about
  // the same size whatever the titles, each entry goes to its bucket once, and the buckets are
  // sorted side by side on every thread; no merge waits for another.
  constexpr size_t kSamplesPerBucket = 16, kBucketsPerThread = 4, kLeastBucket = 4096;
  const size_t n = size_t(size_);
  const Before before{titles_.get()};
  const size_t buckets =
      std::clamp<size_t>(n / kLeastBucket, 1, size_t(pool.Size()) * kBucketsPerThread);
  if (buckets == 1) {
    std::sort(entries_.get(), entries_.get() + n, before);
    return;
  }
  std::vector<Entry> sample(buckets * kSamplesPerBucket);
  for (size_t i = 0; i < sample.size(); ++i) sample[i] = entries_[n * i / sample.size()];
  std::sort(sample.begin(), sample.end(), before);
  std::vector<Entry> splitters(buckets - 1);
  for (size_t b = 1; b < buckets; ++b) splitters[b - 1] = sample[b * kSamplesPerBucket];

  // Each part of the entries finds the bucket of each of its entries and counts them.
  const size_t parts = size_t(pool.Size());
  std::vector<std::uint16_t> bucketOf(n);
  std::vector<size_t> count(parts * buckets, 0);
  auto partStart = [&](size_t p) { return n * p / parts; };
  pool.Run(parts, [&](size_t p) {
    for (size_t i = partStart(p); i < partStart(p + 1); ++i) {
      size_t b = size_t(std::upper_bound(splitters.begin(), splitters.end(), entries_[i], before) -
                        splitters.begin());
      bucketOf[i] = std::uint16_t(b);
      ++count[p * buckets + b];
    }
  });
  // Where each part's entries of each bucket go: buckets in order, parts in order within one.
  std::vector<size_t> bucketStart(buckets + 1, 0);
  size_t at = 0;
  for (size_t b = 0; b < buckets; ++b) {
    bucketStart[b] = at;
    for (size_t p = 0; p < parts; ++p) {
      size_t c = count[p * buckets + b];
      count[p * buckets + b] = at;
      at += c;
    }
  }
  bucketStart[buckets] = n;
  pool.Run(parts, [&](size_t p) {
    for (size_t i = partStart(p); i < partStart(p + 1); ++i)
      spare_[count[p * buckets + bucketOf[i]]++] = entries_[i];
  });
  std::swap(entries_, spare_);
  Entry* entries = entries_.get();
  pool.Run(buckets, [&](size_t b) {
    std::sort(entries + bucketStart[b], entries + bucketStart[b + 1], before);
  });
}
