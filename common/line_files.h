#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "file_system.h"
#include "large_buffer.h"

// Writes lines, each ended by CR LF, through a caller's buffer into a file from a given offset
// on. Flush before the writer goes: it drops what it holds.
class LineWriter {
 public:
  LineWriter(FileHandle& file, std::uint64_t offset, LargeBuffer& buffer);
  // Starts again at another offset (what is held is written first).
  void MoveTo(std::uint64_t offset);
  void Add(const char* line, size_t length);
  void Flush();

 private:
  FileHandle& file_;
  std::uint64_t offset_;
  LargeBuffer& buffer_;
  size_t used_ = 0;
};

// Reads the lines of a part of a file one after another, each whole in memory; a line longer
// than the buffer makes it grow.
class LineReader {
 public:
  LineReader(FileHandle& file, size_t bufferBytes);
  // Reads bytes [begin, end) of the file from now on.
  void Reset(std::uint64_t begin, std::uint64_t end);
  // Moves to the next line; false at the end of the part.
  bool Next();
  const char* Line() const { return buffer_.data() + begin_; }
  size_t Length() const { return length_; }

 private:
  bool Fill();
  FileHandle& file_;
  LargeBuffer buffer_;
  std::uint64_t offset_ = 0, end_offset_ = 0;
  size_t begin_ = 0, next_ = 0, end_ = 0;
  size_t length_ = 0;
};

// The end of a line's text in bytes [begin, end): a CR before the LF (or at the very end of the
// input) belongs to the line end.
inline size_t TextEnd(const char* data, size_t begin, size_t end) {
  return end > begin && data[end - 1] == '\r' ? end - 1 : end;
}
