#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

class WorkerPool;

// A gathered title as the sort holds it: the first 12 bytes of its work-file line as two
// big-endian numbers, and the place of its record, from which the whole line is made again
// where the first bytes tie. A tenth of the line's size, so a large collection sorts in memory.
struct TitleEntry {
  std::uint64_t prefix;
  std::uint32_t more;
  std::uint32_t place;
};
static_assert(sizeof(TitleEntry) == 16);

inline bool EntryBefore(const TitleEntry& a, const TitleEntry& b) {
  return a.prefix != b.prefix ? a.prefix < b.prefix : a.more < b.more;
}

inline bool SameStart(const TitleEntry& a, const TitleEntry& b) {
  return a.prefix == b.prefix && a.more == b.more;
}

// The entry's start from 12 bytes of a line.
inline void SetEntryStart(TitleEntry& entry, const char* bytes) {
  std::uint64_t prefix;
  std::uint32_t more;
  std::memcpy(&prefix, bytes, 8);
  std::memcpy(&more, bytes + 8, 4);
  if constexpr (std::endian::native == std::endian::little) {
    prefix = __builtin_bswap64(prefix);
    more = __builtin_bswap32(more);
  }
  entry.prefix = prefix;
  entry.more = more;
}

// Writes the whole work-file line of a place at out, without its line end, and returns its
// length; out has room for maxLine bytes.
using PlaceLine = std::function<size_t(std::uint32_t place, char* out)>;

// Runs of equal starts longer than this are put in line order by the sort; shorter ones are
// left for the reader, who makes their lines anyway (OrderByLines).
constexpr size_t kLongRun = 1024;

// Sorts the entries by their starts in place on all threads of the pool, and every run of
// equal starts longer than kLongRun by the whole lines, made again: byte by byte, a shorter
// line before a longer one that begins with it. Lines equal in full keep no particular order.
void SortTitleEntries(TitleEntry* entries, size_t count, const PlaceLine& line, size_t maxLine,
                      WorkerPool& pool);

// A line made again, in a caller's text.
struct MadeLine {
  std::uint32_t offset, length;  // in the text, without the line end
  TitleEntry entry;
};

// Puts lines [first, last), which are in order of their entries' starts, in the order of their
// whole lines: every run of equal starts among them is sorted by its text.
void OrderByLines(MadeLine* first, MadeLine* last, const char* text);
