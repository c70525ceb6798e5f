#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "file_system.h"
#include "large_buffer.h"
#include "line_order.h"

class WorkerPool;

// Reads a file front to back in large blocks, through several handles at once when the block is
// large, so that copying from the page cache runs on several cores.
class BlockReader {
 public:
  BlockReader(FileSystem& files, const std::string& path, int handles);
  std::uint64_t Length() { return handles_[0]->Length(); }
  // Reads up to size bytes from where the last read ended; fewer only at the end of the file.
  size_t Read(char* buffer, size_t size, WorkerPool& pool);
  // Reads at an offset without moving on.
  size_t Peek(std::uint64_t offset, char* buffer, size_t size) {
    return handles_[0]->ReadAt(offset, buffer, size);
  }
  void Close();

 private:
  FileSystem& files_;
  std::string path_;
  int wanted_;
  std::vector<std::unique_ptr<FileHandle>> handles_;
  std::uint64_t offset_ = 0;
};

// Writes lines, each ended by CR LF, through a large buffer.
class LineWriter {
 public:
  LineWriter(std::unique_ptr<FileHandle> file, size_t bufferBytes);
  void Add(const char* line, size_t length);
  // Writes the lines refs[0..count) of a block; the copying into the buffer is shared out.
  void AddSorted(const LineRef* refs, size_t count, const char* base, WorkerPool& pool);
  void Close();

 private:
  void Flush();
  std::unique_ptr<FileHandle> file_;
  LargeBuffer buffer_;
  size_t used_ = 0;
};

// Reads the lines of a file of CR LF ended lines one after another, each whole in memory; a
// line longer than the buffer makes it grow.
class LineReader {
 public:
  LineReader(std::unique_ptr<FileHandle> file, size_t bufferBytes);
  // Moves to the next line; false at the end of the file.
  bool Next();
  const char* Line() const { return buffer_.data() + begin_; }
  size_t Length() const { return length_; }
  std::uint64_t Prefix() const { return prefix_; }
  void Close() { file_->Close(); }

 private:
  bool Fill();
  std::unique_ptr<FileHandle> file_;
  LargeBuffer buffer_;
  std::uint64_t offset_ = 0;
  size_t begin_ = 0, next_ = 0, end_ = 0;
  size_t length_ = 0;
  std::uint64_t prefix_ = 0;
  bool eof_ = false;
};

// The end of a line's text in bytes [begin, end): a CR before the LF (or at the very end of the
// input) belongs to the line end.
inline size_t TextEnd(const char* data, size_t begin, size_t end) {
  return end > begin && data[end - 1] == '\r' ? end - 1 : end;
}
