#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "file_system.h"
#include "recipe_files.h"

// Reads records first to last of an index and hands each to visit(k, record), the first `used`
// bytes of each filled in (the rest of the record is left as it was). The records are read a few
// at a time through a handle that several threads may share, each reading its own part of the
// file. Bytes past the end of a file that shrank meanwhile read as zero, as in a record read.
template <class Visit>
void ForEachRecord(FileHandle& index, std::uint64_t first, std::uint64_t last, size_t used,
                   Visit&& visit) {
  constexpr size_t kPieceRecords = 32;
  char piece[kPieceRecords * kIndexRecordSize];
  IndexRecord record;
  for (std::uint64_t from = first; from <= last; from += kPieceRecords) {
    size_t count = size_t(std::min<std::uint64_t>(kPieceRecords, last - from + 1));
    size_t bytes = count * kIndexRecordSize;
    size_t got = index.ReadAt((from - 1) * kIndexRecordSize, piece, bytes);
    std::memset(piece + got, 0, bytes - got);
    for (size_t i = 0; i < count; ++i) {
      std::memcpy(record.bytes.data(), piece + i * kIndexRecordSize, used);
      visit(from + i, record);
    }
  }
}

// Reads records first to first + count - 1 of an index into out with one read, through a
// handle that several threads may share. Records past the end of the file read as zero bytes.
inline void ReadRecordRun(FileHandle& index, std::uint64_t first, size_t count, IndexRecord* out) {
  static_assert(sizeof(IndexRecord) == kIndexRecordSize);
  auto* bytes = reinterpret_cast<unsigned char*>(out);
  size_t got = index.ReadAt((first - 1) * kIndexRecordSize, bytes, count * kIndexRecordSize);
  std::memset(bytes + got, 0, count * kIndexRecordSize - got);
}
