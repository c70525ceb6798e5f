#pragma once

#include <array>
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
  // A view of the file's first length bytes, where the file system gives one.
  std::unique_ptr<FileView> View(std::uint64_t length) { return handles_[0]->View(length); }
  void Close();

 private:
  FileSystem& files_;
  std::string path_;
  int wanted_;
  std::vector<std::unique_ptr<FileHandle>> handles_;
  std::uint64_t offset_ = 0;
};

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

// Writes the lines refs[0..count) of a block, each ended by CR LF, into a file from its start:
// while one buffer is being written, the pool copies the next lines into the other.
void WriteSortedBlock(FileHandle& file, const LineRef* refs, size_t count, const char* base,
                      WorkerPool& pool, std::array<LargeBuffer, 2>& buffers);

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
  std::uint64_t Prefix() const { return prefix_; }

 private:
  bool Fill();
  FileHandle& file_;
  LargeBuffer buffer_;
  std::uint64_t offset_ = 0, end_offset_ = 0;
  size_t begin_ = 0, next_ = 0, end_ = 0;
  size_t length_ = 0;
  std::uint64_t prefix_ = 0;
};

// The end of a line's text in bytes [begin, end): a CR before the LF (or at the very end of the
// input) belongs to the line end.
inline size_t TextEnd(const char* data, size_t begin, size_t end) {
  return end > begin && data[end - 1] == '\r' ? end - 1 : end;
}
