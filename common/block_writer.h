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

// Writes a large file that is made once and not read back soon (a new index): bytes are
// gathered into large blocks, and each full block is written on a thread of its own while the
// caller fills the next one. Where the file system allows, the blocks go to the disk around the
// page cache: filling fresh page cache costs more than the disk does. Bytes written where the
// last write ended are gathered; a write elsewhere first writes out what is gathered.
class BlockWriter {
 public:
  BlockWriter(FileHandle& file, size_t blockBytes);
  // Gathering in kept blocks, made anew where they are smaller than blockBytes.
  BlockWriter(FileHandle& file, size_t blockBytes, WriteBlocks& kept);
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  void Write(std::uint64_t offset, const void* data, size_t size);
  // Filling in place, for bytes that go on where the last write ended (at End()): Room() is the
  // rest of the block being gathered (never empty), and Commit(n) takes its first n bytes as
  // written. A full block goes to the writing thread, and the room moves to the other one.
  std::span<char> Room();
  void Commit(size_t bytes);
  std::uint64_t End() const { return start_ + used_; }
  // Everything written out (durable only after the file's Sync). After a failed write nothing
  // more is written, so the file holds what was written before it.
  void Flush();

 private:
  // Hands the gathered block to the writing thread.
  void WriteOut();
  // Waits for the block being written; its failure is thrown here.
  void WaitForWrite();
  // Writes from now on go through the page cache (for a part that is not aligned).
  void StopUncached();

  FileHandle& file_;
  WriteBlocks own_;
  WriteBlocks& blocks_;
  size_t blockBytes_;
  int current_ = 0;
  std::uint64_t start_ = 0;  // the file offset of the gathered bytes
  size_t used_ = 0;
  bool uncached_ = false;
  bool failed_ = false;
  WorkerPool pool_;
  // After the pool and the blocks: a write still running is waited for before they go.
  WorkerPool::Job writing_;
};
