#include "parallel_line_sort.h"

#include <algorithm>
#include <vector>

#include "worker_pool.h"

namespace {

// Groups this small are ordered by comparing their lines whole.
constexpr size_t kSmallGroup = 16;

// The bytes of a line from column 8 x depth on that its prefix holds (0 to 8).
inline std::uint32_t PrefixBytes(const LineRef& ref, std::uint32_t depth) {
  return std::min<std::uint32_t>(ref.length - 8 * depth, 8);
}

// Order by the prefixes taken at a depth; refs that tie on both share the same first
// 8 x depth + 8 bytes, or are equal lines.
struct PrefixBefore {
  std::uint32_t depth;
  bool operator()(const LineRef& a, const LineRef& b) const {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return PrefixBytes(a, depth) < PrefixBytes(b, depth);
  }
};

bool SamePrefix(const LineRef& a, const LineRef& b, std::uint32_t depth) {
  return a.prefix == b.prefix && PrefixBytes(a, depth) == PrefixBytes(b, depth);
}

// Whole-line order for refs that share their first `skip` bytes.
struct RestBefore {
  const char* base;
  std::uint32_t skip;
  bool operator()(const LineRef& a, const LineRef& b) const {
    std::uint32_t common = std::min(a.length, b.length) - skip;
    int order = std::memcmp(base + a.offset + skip, base + b.offset + skip, common);
    return order != 0 ? order < 0 : a.length < b.length;
  }
};

struct Slice {
  size_t begin, end;
};

// How many of the first `rank` elements of the merge of a and b come from a, when ties are
// taken from a first.
size_t CoRank(size_t rank, const LineRef* a, size_t sizeA, const LineRef* b, size_t sizeB,
              PrefixBefore before) {
  size_t low = rank > sizeB ? rank - sizeB : 0;
  size_t high = std::min(rank, sizeA);
  while (low < high) {
    size_t i = low + (high - low) / 2;
    size_t j = rank - i;
    if (j > 0 && i < sizeA && !before(b[j - 1], a[i]))
      low = i + 1;
    else
      high = i;
  }
  return low;
}

struct MergePart {
  const LineRef* a;
  size_t sizeA;
  const LineRef* b;
  size_t sizeB;
  LineRef* out;
  size_t first, last;  // the output ranks of this part
};

void MergeRange(const MergePart& part, PrefixBefore before) {
  size_t i = CoRank(part.first, part.a, part.sizeA, part.b, part.sizeB, before);
  size_t j = part.first - i;
  size_t iEnd = CoRank(part.last, part.a, part.sizeA, part.b, part.sizeB, before);
  size_t jEnd = part.last - iEnd;
  LineRef* out = part.out + part.first;
  while (i < iEnd && j < jEnd) {
    if (before(part.b[j], part.a[i]))
      *out++ = part.b[j++];
    else
      *out++ = part.a[i++];
  }
  out = std::copy(part.a + i, part.a + iEnd, out);
  std::copy(part.b + j, part.b + jEnd, out);
}

// Sorts by the first prefixes on all threads; returns the array that holds the result.
LineRef* SortByPrefix(LineRef* refs, LineRef* spare, size_t count, WorkerPool& pool) {
  PrefixBefore before{0};
  size_t threads = size_t(pool.Size());
  size_t slices = std::max<size_t>(1, std::min(threads, count / 2));
  std::vector<Slice> sorted;
  for (size_t s = 0; s < slices; ++s)
    sorted.push_back({count * s / slices, count * (s + 1) / slices});
  pool.Run(slices,
           [&](size_t s) { std::sort(refs + sorted[s].begin, refs + sorted[s].end, before); });

  LineRef* from = refs;
  LineRef* to = spare;
  while (sorted.size() > 1) {
    std::vector<MergePart> parts;
    std::vector<Slice> merged;
    for (size_t p = 0; p + 1 < sorted.size(); p += 2) {
      const Slice& a = sorted[p];
      const Slice& b = sorted[p + 1];
      size_t size = b.end - a.begin;
      // Parts in proportion to the pair's share of all lines, so every thread gets work.
      size_t pieces = std::max<size_t>(1, (threads * size + count - 1) / count);
      for (size_t k = 0; k < pieces; ++k)
        parts.push_back({from + a.begin, a.end - a.begin, from + b.begin, b.end - b.begin,
                         to + a.begin, size * k / pieces, size * (k + 1) / pieces});
      merged.push_back({a.begin, b.end});
    }
    if (sorted.size() % 2 == 1) {
      const Slice& last = sorted.back();
      parts.push_back({from + last.begin, last.end - last.begin, nullptr, 0, to + last.begin, 0,
                       last.end - last.begin});
      merged.push_back(last);
    }
    pool.Run(parts.size(), [&](size_t k) { MergeRange(parts[k], before); });
    sorted = std::move(merged);
    std::swap(from, to);
  }
  return from;
}

struct Group {
  LineRef* first;
  LineRef* last;
  std::uint32_t depth;  // its refs share their first 8 x depth bytes and are that long at least
};

// Orders refs [first, last) that are already in order of their prefixes at depth 0, by going
// deeper into every group of equal prefixes. A stack rather than recursion: a long line may
// take many levels.
void OrderTies(LineRef* first, LineRef* last, const char* base) {
  std::vector<Group> pending;
  auto pushGroups = [&](LineRef* from, LineRef* to, std::uint32_t depth) {
    for (LineRef* group = from; group < to;) {
      LineRef* end = group + 1;
      while (end < to && SamePrefix(*group, *end, depth)) ++end;
      if (end - group > 1 && PrefixBytes(*group, depth) == 8)
        pending.push_back({group, end, depth + 1});
      group = end;
    }
  };
  pushGroups(first, last, 0);
  while (!pending.empty()) {
    Group g = pending.back();
    pending.pop_back();
    std::uint32_t skip = 8 * g.depth;
    if (size_t(g.last - g.first) <= kSmallGroup) {
      std::sort(g.first, g.last, RestBefore{base, skip});
      continue;
    }
    for (LineRef* ref = g.first; ref < g.last; ++ref)
      ref->prefix = LinePrefix(base + ref->offset + skip, ref->length - skip);
    std::sort(g.first, g.last, PrefixBefore{g.depth});
    pushGroups(g.first, g.last, g.depth);
  }
}

}  // namespace

LineRef* SortLineRefs(LineRef* refs, LineRef* spare, size_t count, const char* base,
                      WorkerPool& pool) {
  LineRef* sorted = SortByPrefix(refs, spare, count, pool);
  // Parts that end between groups of equal prefixes, several per thread to even out the load.
  size_t parts = std::min(count, size_t(pool.Size()) * 8);
  std::vector<size_t> bounds = {0};
  for (size_t p = 1; p < parts; ++p) {
    size_t at = std::max(bounds.back(), count * p / parts);
    while (at > 0 && at < count && SamePrefix(sorted[at - 1], sorted[at], 0)) ++at;
    bounds.push_back(at);
  }
  bounds.push_back(count);
  pool.Run(parts, [&](size_t p) { OrderTies(sorted + bounds[p], sorted + bounds[p + 1], base); });
  return sorted;
}
