/*
 * Hands out lines as views into one buffer that is refilled from the file as needed. Unread bytes
 * lie between begin_ and end_; Fill moves them to the front, which is why a refill invalidates
 * earlier views.
 */
#include "chunked_line_reader.h"

#include <cstring>

ChunkedLineReader::ChunkedLineReader(std::unique_ptr<FileHandle> file, size_t chunkBytes)
    : file_(std::move(file)), buffer_(chunkBytes) {}

bool ChunkedLineReader::Fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // Still full after the move, so one unfinished line fills the whole buffer; doubling makes room
  // for the rest.
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  size_t got = file_->ReadAt(offset_, buffer_.data() + end_, buffer_.size() - end_);
  offset_ += got;
  end_ += got;
  if (got == 0) eof_ = true;
  return got > 0;
}

void ChunkedLineReader::SkipLineFeed() {
  if (!skipLineFeed_) return;
  if (begin_ == end_) Fill();
  if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
  skipLineFeed_ = false;
}

bool ChunkedLineReader::AtEnd() {
  SkipLineFeed();
  return begin_ == end_ && !Fill();
}

bool ChunkedLineReader::Next(std::string_view& line) {
  if (AtEnd()) return false;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    size_t left = end_ - begin_;
    const void* lineFeed = std::memchr(start, '\n', left);
    size_t limit = lineFeed ? size_t(static_cast<const char*>(lineFeed) - start) : left;
    // Searching for CR just up to the first LF finds the earlier of the two. In "ab\r\ncd" the CR
    // at 2 ends the line "ab".
    const void* carriageReturn = std::memchr(start, '\r', limit);
    const char* stop = static_cast<const char*>(carriageReturn ? carriageReturn : lineFeed);
    if (stop) {
      line = {start, size_t(stop - start)};
      begin_ += line.size() + 1;
      // The LF of a CR LF pair may not have been read yet, so skipping it is left to the next
      // call.
      skipLineFeed_ = *stop == '\r';
      return true;
    }
    // After a successful Fill the text may have moved, so the loop takes its pointers afresh.
    // Otherwise the remaining bytes are the last line, not empty because AtEnd was false.
    if (!Fill()) {
      line = {buffer_.data() + begin_, end_ - begin_};
      begin_ = end_;
      return true;
    }
  }
}
