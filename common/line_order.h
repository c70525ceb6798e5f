#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// The order of the sort: lines compared byte by byte as unsigned values, a shorter line before a
// longer one that begins with it. The first eight bytes of every line are kept as one
// big-endian number, so most comparisons are a single integer comparison.

inline std::uint64_t LinePrefix(const char* line, size_t length) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, line, std::min<size_t>(length, 8));
  std::uint64_t value;
  std::memcpy(&value, bytes, 8);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return value;
}

// Whether line a comes before line b, given their prefixes. The prefixes pad short lines with
// zero bytes, so equal prefixes leave the rest and the lengths to decide.
inline bool LineBefore(std::uint64_t prefixA, const char* a, size_t lengthA, std::uint64_t prefixB,
                       const char* b, size_t lengthB) {
  if (prefixA != prefixB) return prefixA < prefixB;
  size_t common = std::min(lengthA, lengthB);
  if (common > 8) {
    int order = std::memcmp(a + 8, b + 8, common - 8);
    if (order != 0) return order < 0;
  }
  return lengthA < lengthB;
}

// A line of a block of text held in memory: its prefix, where it starts and its length without
// the line end.
struct LineRef {
  std::uint64_t prefix;
  std::uint32_t offset;
  std::uint32_t length;
};

// Orders LineRefs of one block.
struct LineRefBefore {
  const char* base;
  bool operator()(const LineRef& a, const LineRef& b) const {
    return LineBefore(a.prefix, base + a.offset, a.length, b.prefix, base + b.offset, b.length);
  }
};
