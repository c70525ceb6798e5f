/*
 * Keeps work lines in one large text buffer and sorts small references to them instead of moving
 * the text. The order of calls is Add for each piece, then Sort once, then Line or Blocks, which
 * read through the sorted references. Blocks hands the lines out in order as formatted blocks,
 * which the pool's threads prepare ahead of the reader.
 */
#include "held_work_lines.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "parallel_line_sort.h"
#include "worker_pool.h"

namespace {

// 10,000 lines make three blocks, the last with 1808 lines.
constexpr size_t kBlockLines = 4096;

// Refers to the HeldWorkLines without owning it, so that object and its sorted order must outlive
// the blocks.
class HeldLineBlocks : public TextBlocks {
 public:
  HeldLineBlocks(const HeldWorkLines& lines, WorkerPool& pool, LineForm form)
      : lines_(lines), form_(form), blocks_((lines.Count() + kBlockLines - 1) / kBlockLines) {
    window_ = std::make_unique<OrderedWindow<Block>>(
        pool, blocks_, size_t(pool.Size()) * 2,
        [this](size_t block, Block& out) { Make(block, out); });
  }

  bool Next(std::string_view& text, size_t& lines) override {
    // The block handed out last is given back only now, so its text is valid until the next call.
    // Doing this before the end test releases the final block too.
    if (next_ > 0) window_->Release(next_ - 1);
    if (next_ == blocks_) return false;
    Block& block = window_->Take(next_);
    text = std::string_view(block.text.data(), block.size);
    lines = block.lines;
    ++next_;
    return true;
  }

 private:
  struct Block {
    std::vector<char> text;
    size_t size = 0, lines = 0;
  };

  void Make(size_t block, Block& out) const {
    size_t first = block * kBlockLines, last = std::min(lines_.Count(), first + kBlockLines);
    size_t bytes = 0;
    // The two extra bytes are for the line end; PutLine must not write more than this for any
    // form.
    for (size_t i = first; i < last; ++i) bytes += lines_.Line(i).size() + 2;
    if (out.text.size() < bytes) out.text.resize(bytes);
    char* at = out.text.data();
    std::string scratch;
    for (size_t i = first; i < last; ++i) at = PutLine(at, lines_.Line(i), form_, scratch);
    out.size = size_t(at - out.text.data());
    out.lines = last - first;
  }

  const HeldWorkLines& lines_;
  LineForm form_;
  size_t blocks_, next_ = 0;
  std::unique_ptr<OrderedWindow<Block>> window_;
};

}  // namespace

HeldWorkLines::HeldWorkLines(size_t maxBytes, size_t maxLines)
    : text_(std::max<size_t>(maxBytes, 1)),
      refs_(std::max<size_t>(maxLines, 1) * sizeof(LineRef)),
      spare_(std::max<size_t>(maxLines, 1) * sizeof(LineRef)) {}

// The caller keeps the totals within the sizes given to the constructor. The line count must be
// exact, since it decides where the next piece's references start.
void HeldWorkLines::Add(const char* text, size_t size, size_t lines) {
  std::memcpy(text_.data() + used_, text, size);
  pieces_.push_back({used_, size, count_, lines});
  used_ += size;
  count_ += lines;
}

void HeldWorkLines::Sort(WorkerPool& pool) {
  auto* refs = reinterpret_cast<LineRef*>(refs_.data());
  // Set before the sort so that a single line, which is not sorted, can still be read.
  sorted_ = refs;
  const char* base = text_.data();
  // Each piece knows its first line number, so the threads write to separate parts of refs without
  // locking.
  pool.Run(pieces_.size(), [&](size_t p) {
    const Piece& piece = pieces_[p];
    size_t at = piece.offset, end = piece.offset + piece.size;
    for (size_t line = piece.firstLine; at < end; ++line) {
      size_t lineFeed =
          size_t(static_cast<const char*>(std::memchr(base + at, '\n', end - at)) - base);
      // Every line ends in CR LF.
      size_t length = lineFeed - 1 - at;
      // For "Tea" at offset 10 the line feed is at 14, so the length is 14 - 1 - 10 = 3 and the
      // next line starts at 15. Offsets are held in 32 bits, so the text must stay below 4 GiB.
      refs[line] = {LinePrefix(base + at, length), std::uint32_t(at), std::uint32_t(length)};
      at = lineFeed + 1;
    }
  });
  if (count_ > 1) sorted_ = SortLineRefs(refs, reinterpret_cast<LineRef*>(spare_.data()), count_, base, pool);
}

std::unique_ptr<TextBlocks> HeldWorkLines::Blocks(WorkerPool& pool, LineForm form) {
  return std::make_unique<HeldLineBlocks>(*this, pool, form);
}
