#include "text_file.h"

#include <algorithm>
#include <cstring>

TextWriter::TextWriter(std::unique_ptr<FileHandle> file, size_t bufferBytes)
    : file_(std::move(file)), bufferBytes_(bufferBytes) {
  // The buffer grows with what is written, up to bufferBytes: a short file never takes it all.
  buffer_.reserve(std::min<size_t>(bufferBytes_, 4096));
}

TextWriter::~TextWriter() {
  try {
    Flush();
  } catch (const TrappedError&) {
    // Closing quietly: callers that need to know close first.
  }
}

void TextWriter::Write(std::string_view text) {
  buffer_.append(text);
  if (buffer_.size() >= bufferBytes_) Flush();
}

void TextWriter::WriteLine(std::string_view text) {
  buffer_.append(text);
  buffer_.append("\r\n");
  if (buffer_.size() >= bufferBytes_) Flush();
}

void TextWriter::Flush() {
  if (buffer_.empty()) return;
  // The buffer is kept: fresh memory for every block would cost a page fault per page.
  file_->Append(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void TextWriter::Sync() {
  Flush();
  file_->Sync();
}

void TextWriter::Close() {
  Flush();
  file_->Close();
}

TextReader::TextReader(std::unique_ptr<FileHandle> file, size_t bufferBytes)
    : file_(std::move(file)) {
  // A small file needs no more than itself (and a byte to find its end without growing).
  std::uint64_t length = file_->Length();
  buffer_.resize(length < bufferBytes ? size_t(length) + 1 : bufferBytes);
}

bool TextReader::Fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  size_t got = file_->ReadAt(offset_, buffer_.data() + end_, buffer_.size() - end_);
  offset_ += got;
  end_ += got;
  if (got == 0) eof_ = true;
  return got > 0;
}

bool TextReader::AtEnd() {
  if (skipLineFeed_) {
    if (begin_ == end_) Fill();
    if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
    skipLineFeed_ = false;
  }
  return begin_ == end_ && !Fill();
}

bool TextReader::Next(std::string_view& line) {
  if (AtEnd()) return false;
  lineStart_ = offset_ - (end_ - begin_);
  for (;;) {
    const char* start = buffer_.data() + begin_;
    size_t left = end_ - begin_;
    const void* lineFeed = std::memchr(start, '\n', left);
    size_t limit = lineFeed ? size_t(static_cast<const char*>(lineFeed) - start) : left;
    const void* carriageReturn = std::memchr(start, '\r', limit);
    const char* stop = static_cast<const char*>(carriageReturn ? carriageReturn : lineFeed);
    if (stop) {
      line = {start, size_t(stop - start)};
      begin_ += line.size() + 1;
      skipLineFeed_ = *stop == '\r';
      return true;
    }
    if (!Fill()) {
      line = {buffer_.data() + begin_, end_ - begin_};
      begin_ = end_;
      return true;
    }
  }
}

bool TextReader::ReadLine(std::string& line) {
  std::string_view view;
  if (!Next(view)) return false;
  line.assign(view);
  return true;
}

std::string TextReader::ReadLineOrFail() {
  std::string line;
  if (!ReadLine(line)) throw TrappedError{ErrorCode::kInputPastEnd};
  return line;
}
