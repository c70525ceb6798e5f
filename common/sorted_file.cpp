/*
 * Reads lines already in order from a file, either packed into blocks or stepped through one at a
 * time. Both readers go front to back over a handle of their own; the stepping one marks a line by
 * its byte offset, so it can return to an earlier line without keeping it in memory.
 */
#include "sorted_file.h"

#include <algorithm>

#include "file_system.h"
#include "text_file.h"
#include "work_file_line.h"

namespace {

constexpr size_t kBlockBytes = size_t(1) << 20;
constexpr size_t kReadBytes = size_t(4) << 20;

class FileBlocks : public TextBlocks {
 public:
  FileBlocks(std::unique_ptr<FileHandle> file, LineForm form)
      : reader_(std::move(file), kReadBytes), form_(form) {}

  bool Next(std::string_view& text, size_t& lines) override {
    text_.clear();
    lines = 0;
    std::string_view line;
    // The size is tested before each line is added, so the last line may carry a block past 1 MiB,
    // and no line is split.
    while (text_.size() < kBlockBytes && reader_.Next(line)) {
      size_t at = text_.size();
      // Grown to the most PutLine may need, CR LF included, then cut back to the end it returns.
      text_.resize(at + std::max(line.size(), kListLineRoom) + kListLineRoom);
      text_.resize(size_t(PutLine(text_.data() + at, line, form_, listLine_) - text_.data()));
      ++lines;
    }
    text = text_;
    return lines > 0;
  }

 private:
  // Room enough for a list line beyond the work-file line it is made from.
  static constexpr size_t kListLineRoom = 80;
  TextReader reader_;
  LineForm form_;
  std::string text_, listLine_;
};

class FileCursor : public LineCursor {
 public:
  // file_ is declared before reader_, so it takes the pointer before the handle is moved away;
  // from then on the reader owns the file.
  explicit FileCursor(std::unique_ptr<FileHandle> file)
      : file_(file.get()), reader_(std::move(file), kReadBytes) {}

  bool Next() override {
    if (!first_) {
      previous_.assign(line_);
      previousStart_ = start_;
      hasPrevious_ = true;
    }
    if (!reader_.Next(line_)) return false;
    start_ = reader_.LineStart();
    shared_ = first_ ? 0 : SharedWith(previous_, line_);
    first_ = false;
    return true;
  }
  std::uint8_t Shared() override { return shared_; }
  std::uint64_t Mark() override { return start_; }
  std::string_view LineAt(std::uint64_t mark, LineForm form) override {
    std::string_view line = WorkLineAt(mark);
    if (form == LineForm::kAsSorted) return line;
    listLine_.clear();
    AppendListReportLine(listLine_, line);
    return listLine_;
  }

 private:
  std::string_view WorkLineAt(std::uint64_t mark) {
    if (mark == start_) return line_;
    if (hasPrevious_ && mark == previousStart_) return previous_;
    // A line further back is read again where it begins.
    other_.clear();
    char piece[4096];
    // A piece without a line end is taken whole and the next one read; a short read means the file
    // has ended.
    for (std::uint64_t at = mark;;) {
      size_t got = file_->ReadAt(at, piece, sizeof piece);
      std::string_view text(piece, got);
      size_t end = text.find_first_of("\r\n");
      other_.append(text.substr(0, end));
      if (end != std::string_view::npos || got < sizeof piece) return other_;
      at += got;
    }
  }
  // "ABC" followed by "ABCD" gives 3, and two equal lines give 255; 300 common bytes are held to
  // 254, so a long match is not taken for equality.
  static std::uint8_t SharedWith(std::string_view a, std::string_view b) {
    size_t common = std::min(a.size(), b.size()), at = 0;
    while (at < common && a[at] == b[at]) ++at;
    if (at == common && a.size() == b.size()) return kSharedAll;
    return std::uint8_t(std::min<size_t>(at, kSharedMost));
  }

  FileHandle* file_;
  TextReader reader_;
  std::string_view line_;
  std::string previous_, other_, listLine_;
  std::uint64_t start_ = 0, previousStart_ = 0;
  std::uint8_t shared_ = 0;
  bool first_ = true, hasPrevious_ = false;
};

}  // namespace

std::unique_ptr<TextBlocks> SortedFile::Blocks(WorkerPool&, LineForm form) {
  return std::make_unique<FileBlocks>(files_.Open(name_, OpenMode::kRead), form);
}

std::unique_ptr<LineCursor> SortedFile::Cursor(WorkerPool&, std::uint8_t, LineForm) {
  return std::make_unique<FileCursor>(files_.Open(name_, OpenMode::kRead));
}
