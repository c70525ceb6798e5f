#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "large_buffer.h"
#include "line_order.h"
#include "sorted_work_lines.h"

// The work-file lines themselves, held in memory as they were gathered and sorted there: for a
// collection whose lines fit the memory that a sort of its work file would take.
class HeldWorkLines : public SortedWorkLines {
 public:
  // Room for the lines of this many bytes, with their line ends, and this many lines at most.
  HeldWorkLines(size_t maxBytes, size_t maxLines);

  // The bytes the sort needs for lines of these sizes at most.
  static std::uint64_t BytesFor(std::uint64_t lineBytes, std::uint64_t lines) {
    return lineBytes + lines * 2 * sizeof(LineRef);
  }

  // Appends a piece of whole lines, each ended by CR LF.
  void Add(const char* text, size_t size, size_t lines);
  // Sorts the lines added, in the order of their bytes.
  void Sort(WorkerPool& pool);

  size_t Count() const override { return count_; }
  std::uint64_t TextBytes() const override { return used_; }
  std::unique_ptr<TextBlocks> Blocks(WorkerPool& pool, LineForm form) override;

  // Line i of the sorted order, without its line end.
  std::string_view Line(size_t i) const {
    return {text_.data() + sorted_[i].offset, sorted_[i].length};
  }

 private:
  struct Piece {
    size_t offset, size, firstLine, lines;
  };
  LargeBuffer text_;
  size_t used_ = 0;
  LargeBuffer refs_, spare_;
  std::vector<Piece> pieces_;
  const LineRef* sorted_ = nullptr;
  size_t count_ = 0;
};
