#include "parallel_line_sort.h"

#include <algorithm>
#include <vector>

#include "worker_pool.h"

namespace {

struct Slice {
  size_t begin, end;
};

// How many of the first `rank` elements of the merge of a and b come from a, when ties are
// taken from a first.
size_t CoRank(size_t rank, const LineRef* a, size_t sizeA, const LineRef* b, size_t sizeB,
              const LineRefBefore& before) {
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

void MergeRange(const MergePart& part, const LineRefBefore& before) {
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

}  // namespace

LineRef* SortLineRefs(LineRef* refs, LineRef* spare, size_t count, const char* base,
                      WorkerPool& pool) {
  LineRefBefore before{base};
  size_t threads = size_t(pool.Size());
  size_t slices = std::max<size_t>(1, std::min(threads, count / 2));
  std::vector<Slice> sorted;
  for (size_t s = 0; s < slices; ++s) sorted.push_back({count * s / slices, count * (s + 1) / slices});
  pool.Run(slices, [&](size_t s) {
    std::sort(refs + sorted[s].begin, refs + sorted[s].end, before);
  });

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
