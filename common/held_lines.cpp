#include "held_lines.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "entry_sort.h"
#include "work_file_line.h"
#include "worker_pool.h"

namespace {

// Lines per block made ahead for a reader, each thread a few blocks at a time.
constexpr size_t kHeldBlockLines = 4096;
// Records asked for ahead of the line being made: their reads then overlap.
constexpr size_t kPrefetchAhead = 8;
// A list line is at most this much longer than its work-file line.
constexpr size_t kListLineGrowth = 80;

// Lines first to last of the order made in one piece of text, each ended by CR LF.
struct MadeBlock {
  std::vector<char> text;
  size_t size = 0;
  std::vector<size_t> starts;  // where each line starts, then where the block ends
  std::vector<char> room;
  std::string listLine;
};

// Whether line i is one the reader asks for: every line, or those that share at least `least`
// bytes with the line before or after them.
bool Wanted(const HeldLines& held, size_t i, std::uint8_t least) {
  const std::uint8_t* shared = held.Shared();
  return least == 0 || shared[i] >= least || (i + 1 < held.Count() && shared[i + 1] >= least);
}

// The lines first to last that are wanted, made; the others are left empty, with no line end.
void MakeBlock(const HeldLines& held, size_t first, size_t last, LineForm form, std::uint8_t least,
               MadeBlock& out) {
  const SortEntry* entries = held.Entries();
  const LineSource& source = held.Source();
  size_t room = source.MaxLine() + kListLineGrowth;
  size_t count = last - first;
  if (out.room.size() < room) out.room.resize(room);
  out.starts.resize(count + 1);
  out.size = 0;
  for (size_t i = first; i < last; ++i) {
    out.starts[i - first] = out.size;
    if (!Wanted(held, i, least)) continue;
    if (i + kPrefetchAhead < last) source.Prefetch(entries[i + kPrefetchAhead].place);
    // Kept at its largest between blocks: growing a buffer fills it anew.
    if (out.text.size() < out.size + room)
      out.text.resize(std::max(2 * out.text.size(), out.size + room));
    char* end = PutLine(out.text.data() + out.size, source.Line(entries[i].place, out.room.data()),
                        form, out.listLine);
    out.size = size_t(end - out.text.data());
  }
  out.starts[count] = out.size;
}

size_t BlockCount(std::uint64_t lines) {
  return size_t((lines + kHeldBlockLines - 1) / kHeldBlockLines);
}

// The blocks of the order, made on the pool a window of blocks ahead of the one taken.
class MadeBlocks {
 public:
  MadeBlocks(const HeldLines& held, WorkerPool& pool, LineForm form, std::uint8_t least = 0)
      : count_(BlockCount(held.Count())),
        window_(pool, count_, size_t(pool.Size()) * 2,
                [&held, form, least](size_t b, MadeBlock& out) {
                  size_t first = b * kHeldBlockLines;
                  MakeBlock(held, first,
                            std::min<size_t>(size_t(held.Count()), first + kHeldBlockLines), form,
                            least, out);
                }) {}

  size_t Count() const { return count_; }
  // Block b, taken in order; the one before it goes back to the window.
  MadeBlock& Take(size_t b) {
    if (b > 0) window_.Release(b - 1);
    return window_.Take(b);
  }

 private:
  size_t count_;
  OrderedWindow<MadeBlock> window_;
};

class HeldBlocks : public TextBlocks {
 public:
  HeldBlocks(const HeldLines& held, WorkerPool& pool, LineForm form) : blocks_(held, pool, form) {}

  bool Next(std::string_view& text, size_t& lines) override {
    if (next_ == blocks_.Count()) return false;
    MadeBlock& block = blocks_.Take(next_++);
    text = std::string_view(block.text.data(), block.size);
    lines = block.starts.size() - 1;
    return true;
  }

 private:
  MadeBlocks blocks_;
  size_t next_ = 0;
};

// The wanted lines are made ahead in blocks on the pool; any other line asked for is made
// where it is asked for.
class HeldCursor : public LineCursor {
 public:
  HeldCursor(const HeldLines& held, WorkerPool& pool, std::uint8_t least, LineForm form)
      : held_(held),
        form_(form),
        blocks_(held, pool, form, least),
        room_(held.Source().MaxLine()) {}

  bool Next() override {
    if (at_ + 1 >= held_.Count()) {
      at_ = held_.Count();
      return false;
    }
    Pass(1);
    return true;
  }
  std::uint8_t Shared() override { return held_.Shared()[at_]; }
  std::span<const std::uint8_t> SharedAhead() override {
    if (at_ + 1 >= held_.Count()) return {};
    return {held_.Shared() + at_ + 1, size_t(held_.Count() - at_ - 1)};
  }
  void Pass(size_t lines) override {
    at_ += lines;
    // Every block is taken in its turn, so the window moves on.
    for (size_t b = size_t(at_ / kHeldBlockLines); taken_ <= b;) block_ = &blocks_.Take(taken_++);
  }
  std::uint64_t Mark() override { return at_; }
  std::string_view LineAt(std::uint64_t mark, LineForm form) override {
    if (form == form_ && mark / kHeldBlockLines == at_ / kHeldBlockLines) {
      size_t i = size_t(mark % kHeldBlockLines);
      size_t begin = block_->starts[i], end = block_->starts[i + 1];
      if (end > begin) return {block_->text.data() + begin, end - begin - 2};
    }
    std::string_view line = held_.Source().Line(held_.Entries()[mark].place, room_.data());
    if (form == LineForm::kAsSorted) return line;
    listLine_.clear();
    AppendListReportLine(listLine_, line);
    return listLine_;
  }

 private:
  const HeldLines& held_;
  LineForm form_;
  MadeBlocks blocks_;
  MadeBlock* block_ = nullptr;
  std::string listLine_;
  size_t taken_ = 0;                      // the blocks taken so far
  std::uint64_t at_ = ~std::uint64_t(0);  // before the first
  std::vector<char> room_;
};

}  // namespace

HeldLines::HeldLines(size_t capacity, const LineSource& source)
    : capacity_(capacity),
      entries_(std::max<size_t>(capacity, 1) * sizeof(SortEntry)),
      shared_(std::max<size_t>(capacity, 1)),
      source_(source) {}

void HeldLines::Add(const SortEntry* entries, size_t count) {
  std::memcpy(entries_.data() + size_t(count_) * sizeof(SortEntry), entries,
              count * sizeof(SortEntry));
  count_ += count;
}

void HeldLines::Sort(WorkerPool& pool) {
  SortEntries(reinterpret_cast<SortEntry*>(entries_.data()),
              reinterpret_cast<std::uint8_t*>(shared_.data()), size_t(count_), source_, pool);
}

std::unique_ptr<TextBlocks> HeldLines::Blocks(WorkerPool& pool, LineForm form) {
  return std::make_unique<HeldBlocks>(*this, pool, form);
}

std::unique_ptr<LineCursor> HeldLines::Cursor(WorkerPool& pool, std::uint8_t least, LineForm form) {
  return std::make_unique<HeldCursor>(*this, pool, least, form);
}
