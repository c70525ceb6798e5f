#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "large_buffer.h"
#include "sorted_lines.h"

class WorkerPool;

// Lines held as their entries and sorted there (SortEntries), with what each shares with the
// line before; a line is made again from its place by the source wherever it is read.
class HeldLines : public SortedLines {
 public:
  // Room for this many entries, in memory mapped in at once.
  HeldLines(size_t capacity, const LineSource& source);

  size_t Capacity() const { return capacity_; }
  // Appends entries, in any order, up to the capacity.
  void Add(const SortEntry* entries, size_t count);
  void Sort(WorkerPool& pool);
  // Empty again, for the next lines.
  void Clear() { count_ = 0; }

  std::uint64_t Count() const override { return count_; }
  const SortEntry* Entries() const override {
    return reinterpret_cast<const SortEntry*>(entries_.data());
  }
  std::unique_ptr<TextBlocks> Blocks(WorkerPool& pool, LineForm form) override;
  std::unique_ptr<LineCursor> Cursor(WorkerPool& pool, std::uint8_t least, LineForm form) override;

  const std::uint8_t* Shared() const {
    return reinterpret_cast<const std::uint8_t*>(shared_.data());
  }
  const LineSource& Source() const { return source_; }

 private:
  size_t capacity_;
  LargeBuffer entries_, shared_;
  std::uint64_t count_ = 0;
  const LineSource& source_;
};
