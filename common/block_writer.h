#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "file_system.h"
#include "large_buffer.h"
#include "worker_pool.h"

// The two blocks a BlockWriter gathers in. A program that writes several large files keeps them
// from one to the next: fresh memory costs more to fill than the disk takes to write it.
using WriteBlocks = std::array<LargeBuffer, 2>;

// How a BlockWriter's blocks go to the disk.
enum class BlockWrites {
  // Around the page cache where the file system allows: for a file not read back soon, since
  // filling fresh page cache costs more than the disk does.
  kAroundCache,
  // Through the page cache, each block sent on to the disk at once: for a file that is read
  // again soon (an index, which the next run over the folder reads), and whose Sync then waits
  // only for the last blocks.
  kThroughCache,
};

// Writes a large file from its start that is made once (a new index, a list): bytes are
// gathered into large blocks, and each full block is written on a thread of the pool while the
// caller fills the next one.
class BlockWriter {
 public:
  // Gathering in `blocks`, made anew where they are smaller than blockBytes.
  BlockWriter(FileHandle& file, WorkerPool& pool, WriteBlocks& blocks, size_t blockBytes,
              BlockWrites writes);
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;
  // A write still running is waited for; its failure is dropped then.
  ~BlockWriter() = default;

  // The bytes go on where the last ones ended.
  void Append(const void* data, size_t size);
  // Filling in place: Room() is the rest of the block being gathered (never empty), and
  // Commit(n) takes its first n bytes as appended. A full block goes to the pool, and the room
  // moves to the other one.
  std::span<char> Room();
  void Commit(size_t bytes);
  // The bytes appended so far.
  std::uint64_t End() const { return start_ + used_; }
  // Everything written out (durable only after the file's Sync). After a failed write nothing
  // more is written, so the file holds what was written before it.
  void Flush();

 private:
  // Hands the gathered block to the pool.
  void WriteOut();
  void WriteBlock(const char* data, std::uint64_t at, size_t bytes);
  // Waits for the block being written; its failure is thrown here.
  void WaitForWrite();

  FileHandle& file_;
  WorkerPool& pool_;
  WriteBlocks& blocks_;
  size_t blockBytes_;
  BlockWrites writes_;
  int current_ = 0;
  std::uint64_t start_ = 0;  // the file offset of the gathered bytes
  size_t used_ = 0;
  bool uncached_ = false;
  bool failed_ = false;
  // Last: a write still running is waited for before the rest goes.
  WorkerPool::Job writing_;
};
