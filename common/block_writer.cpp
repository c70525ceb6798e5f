#include "block_writer.h"

#include <algorithm>
#include <cstring>

#include "error_code.h"

namespace {

// Through the cache a block is written in pieces of this size: the system takes the page cache
// for a larger write in larger pieces of memory, and fresh ones of those are slow to get (after
// a pause, 63 MB written in writes of 4 MiB took 140 to 160 ms, in writes of 256 KiB 11 to 14).
constexpr size_t kCachedPiece = size_t(256) << 10;

}  // namespace

BlockWriter::BlockWriter(FileHandle& file, WorkerPool& pool, WriteBlocks& blocks, size_t blockBytes,
                         BlockWrites writes)
    : file_(file),
      pool_(pool),
      blocks_(blocks),
      // Whole aligned blocks, so each can go around the cache.
      blockBytes_(std::max(kUncachedAlign, blockBytes / kUncachedAlign * kUncachedAlign)),
      writes_(writes) {
  for (LargeBuffer& block : blocks_)
    if (block.size() < blockBytes_) block = LargeBuffer(blockBytes_);
  if (writes_ == BlockWrites::kAroundCache) uncached_ = file_.WriteUncached(true);
}

void BlockWriter::WriteBlock(const char* data, std::uint64_t at, size_t bytes) {
  if (writes_ == BlockWrites::kAroundCache) {
    file_.WriteAt(at, data, bytes);
    return;
  }
  for (size_t done = 0; done < bytes; done += kCachedPiece)
    file_.WriteAt(at + done, data + done, std::min(kCachedPiece, bytes - done));
  file_.StartWriteBack(at, bytes);
}

void BlockWriter::WaitForWrite() {
  try {
    pool_.Wait(writing_);
  } catch (...) {
    failed_ = true;
    throw;
  }
}

void BlockWriter::Append(const void* data, size_t size) {
  const char* in = static_cast<const char*>(data);
  while (size > 0) {
    std::span<char> room = Room();
    size_t n = std::min(size, room.size());
    std::memcpy(room.data(), in, n);
    Commit(n);
    in += n;
    size -= n;
  }
}

std::span<char> BlockWriter::Room() {
  if (failed_) throw TrappedError{ErrorCode::kBadFileNameOrNumber};
  return {blocks_[size_t(current_)].data() + used_, blockBytes_ - used_};
}

// The count must not exceed the size of the last Room.
void BlockWriter::Commit(size_t bytes) {
  used_ += bytes;
  if (used_ == blockBytes_) WriteOut();
}

void BlockWriter::WriteOut() {
  WaitForWrite();
  if (used_ == 0 || failed_) return;
  if (uncached_ && used_ % kUncachedAlign != 0) {
    // The last block is seldom whole: it goes through the cache at its exact length.
    file_.WriteUncached(false);
    uncached_ = false;
  }
  pool_.Start(writing_, 1,
              [this, data = blocks_[size_t(current_)].data(), at = start_, bytes = used_](size_t) {
                WriteBlock(data, at, bytes);
              });
  current_ ^= 1;
  start_ += used_;
  used_ = 0;
}

void BlockWriter::Flush() {
  if (failed_) return;
  WriteOut();
  WaitForWrite();
}
