#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "file_system.h"

// A file of fixed-length records numbered from 1. Sequential reads go through a large
// read-ahead buffer and sequential writes through a write-behind buffer, so a pass over a big
// index costs few system calls; any other access moves single records.
class RecordFile {
 public:
  RecordFile(std::unique_ptr<FileHandle> file, size_t recordSize,
             size_t bufferBytes = size_t(4) << 20);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  size_t RecordSize() const { return recordSize_; }
  // Whole records in the file (a shorter tail is not a record).
  std::uint64_t RecordCount();
  // Reads record k into record (RecordSize() bytes); bytes past the end of the file read as 0.
  // Returns the number of bytes that were in the file.
  size_t Read(std::uint64_t k, void* record);
  void Write(std::uint64_t k, const void* record);
  // Writes out what is buffered.
  void Flush();
  // Flushes and makes the file durable.
  void Sync();
  void Close();
  // The file underneath.
  FileHandle& File() { return *file_; }

 private:
  void Refill(std::uint64_t k);
  std::unique_ptr<FileHandle> file_;
  size_t recordSize_;
  size_t bufferRecords_;
  std::vector<unsigned char> readBuffer_;
  std::uint64_t readFirst_ = 0;  // record number of the buffer's first record; 0: empty
  std::uint64_t readCount_ = 0;  // whole records in the buffer
  size_t readTailBytes_ = 0;     // bytes of a partial record after them
  std::uint64_t lastRead_ = 0;
  std::vector<unsigned char> writeBuffer_;
  std::uint64_t writeFirst_ = 0;  // record number of the first buffered record
};
