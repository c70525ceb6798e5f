#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A line as the sort holds it: the start of its text as one 96-bit big-endian key, so that most
// comparisons are two integer comparisons, and the place from which its whole text is made
// again (LineSource) where the starts tie. The key holds kSortStartBytes bytes of the line (zero
// bytes past its end) and, in its last byte, how many of them the line has, so a shorter line
// comes before a longer one that begins with it. A tenth of a work-file line's size.
struct SortEntry {
  std::uint64_t prefix;  // bytes 1 to 8
  std::uint32_t rest;    // bytes 9 to 11, then how many of the 11 the line has
  std::uint32_t place;
};
static_assert(sizeof(SortEntry) == 16);

constexpr size_t kSortStartBytes = 11;

// The entry of a line whose text from the start the key holds begins at `text`, `length` bytes
// long (a longer line may say kSortStartBytes or more).
inline SortEntry SortEntryOf(const char* text, size_t length, std::uint32_t place) {
  unsigned char bytes[12] = {};
  size_t have = length < kSortStartBytes ? length : kSortStartBytes;
  // Most lines are longer than the start: a copy of a known size costs a few instructions.
  if (have == kSortStartBytes)
    std::memcpy(bytes, text, kSortStartBytes);
  else
    std::memcpy(bytes, text, have);
  bytes[kSortStartBytes] = static_cast<unsigned char>(have);
  std::uint64_t prefix;
  std::uint32_t rest;
  std::memcpy(&prefix, bytes, 8);
  std::memcpy(&rest, bytes + 8, 4);
  if constexpr (std::endian::native == std::endian::little) {
    prefix = __builtin_bswap64(prefix);
    rest = __builtin_bswap32(rest);
  }
  return {prefix, rest, place};
}

inline bool StartBefore(const SortEntry& a, const SortEntry& b) {
  return a.prefix != b.prefix ? a.prefix < b.prefix : a.rest < b.rest;
}

inline bool SameStart(const SortEntry& a, const SortEntry& b) {
  return a.prefix == b.prefix && a.rest == b.rest;
}

// How many bytes of its line the key holds.
inline size_t StartBytes(const SortEntry& entry) {
  return entry.rest & 0xFF;
}

// Where the sort finds the whole line of an entry's place.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The most bytes a line has.
  virtual size_t MaxLine() const = 0;
  // The line of a place without its line end: written at room (MaxLine() bytes), or seen where
  // the source keeps it; valid while room is and the source lives. Threads may ask at once.
  virtual std::string_view Line(std::uint32_t place, char* room) const = 0;
  // Asks for what Line reads for the place to be brought towards the cache, for a Line soon
  // after.
  virtual void Prefetch(std::uint32_t place) const { (void)place; }
};

// What a sorted line shares with the line before it (LineSort): the bytes both begin with, up
// to kSharedMost; kSharedAll for a line equal to the one before.
constexpr std::uint8_t kSharedMost = 254, kSharedAll = 255;
