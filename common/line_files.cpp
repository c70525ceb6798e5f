/*
 * Gathers lines into large writes and cuts a part of a file back into lines. The writer writes its
 * buffer out when the next line does not fit. The reader searches its buffer for LF and refills
 * behind the unfinished line, so a pointer from Line() holds only until the next call of Next() or
 * Reset().
 */
#include "line_files.h"

#include <algorithm>
#include <cstring>

LineWriter::LineWriter(FileHandle& file, std::uint64_t offset, LargeBuffer& buffer)
    : file_(file), offset_(offset), buffer_(buffer) {}

void LineWriter::Flush() {
  if (used_ == 0) return;
  file_.WriteAt(offset_, buffer_.data(), used_);
  offset_ += used_;
  used_ = 0;
}

void LineWriter::MoveTo(std::uint64_t offset) {
  Flush();
  offset_ = offset;
}

void LineWriter::Add(const char* line, size_t length) {
  if (length + 2 > buffer_.size() - used_) {
    Flush();
    // The flush has put the earlier lines into the file, so a line too large for the buffer can
    // follow them directly.
    if (length + 2 > buffer_.size()) {
      file_.WriteAt(offset_, line, length);
      file_.WriteAt(offset_ + length, "\r\n", 2);
      offset_ += length + 2;
      return;
    }
  }
  char* out = buffer_.data() + used_;
  std::memcpy(out, line, length);
  out[length] = '\r';
  out[length + 1] = '\n';
  used_ += length + 2;
}

// At least 16 bytes: Fill grows the buffer by doubling, which would leave 0 at 0.
LineReader::LineReader(FileHandle& file, size_t bufferBytes)
    : file_(file), buffer_(std::max<size_t>(bufferBytes, 16)) {}

void LineReader::Reset(std::uint64_t begin, std::uint64_t end) {
  offset_ = begin;
  end_offset_ = end;
  begin_ = next_ = end_ = 0;
  length_ = 0;
}

bool LineReader::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    next_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) {
    LargeBuffer larger(buffer_.size() * 2);
    std::memcpy(larger.data(), buffer_.data(), end_);
    buffer_ = std::move(larger);
  }
  size_t wanted = size_t(std::min<std::uint64_t>(buffer_.size() - end_, end_offset_ - offset_));
  if (wanted == 0) return false;
  size_t got = file_.ReadAt(offset_, buffer_.data() + end_, wanted);
  offset_ += got;
  end_ += got;
  // A part that ends before its end was cut short behind our back.
  if (got == 0) throw TrappedError{ErrorCode::kInputPastEnd};
  return true;
}

bool LineReader::Next() {
  begin_ = next_;
  size_t scanned = begin_;
  for (;;) {
    const char* data = buffer_.data();
    if (const void* found = std::memchr(data + scanned, '\n', end_ - scanned)) {
      size_t lineFeed = size_t(static_cast<const char*>(found) - data);
      length_ = TextEnd(data, begin_, lineFeed) - begin_;
      next_ = lineFeed + 1;
      break;
    }
    // Kept relative to begin_, because Fill moves the line to the front: with begin_ 10 and end_
    // 16, the search resumes at 6.
    scanned = end_ - begin_;
    if (!Fill()) {
      // Bytes left without an LF still make a last line; the call after it returns false.
      if (begin_ == end_) return false;
      length_ = TextEnd(buffer_.data(), begin_, end_) - begin_;
      next_ = end_;
      break;
    }
    scanned += begin_;
  }
  return true;
}
