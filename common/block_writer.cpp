/*
 * Gathers bytes in one of two blocks while a pool thread writes the other, so at most one write is
 * running. A write's failure surfaces in a later call, the next one that waits for it, and from
 * then on Write and Room throw while Flush does nothing.
 */
#include "block_writer.h"

#include <algorithm>
#include <cstring>

#include "error_code.h"

BlockWriter::BlockWriter(FileHandle& file, size_t blockBytes)
    : BlockWriter(file, blockBytes, own_) {}

BlockWriter::BlockWriter(FileHandle& file, size_t blockBytes, WriteBlocks& kept)
    : file_(file),
      blocks_(kept),
      // Whole aligned blocks, so each can go around the cache.
      blockBytes_(std::max(kUncachedAlign, blockBytes / kUncachedAlign * kUncachedAlign)),
      pool_(2) {
  for (LargeBuffer& block : blocks_)
    if (block.size() < blockBytes_) block = LargeBuffer(blockBytes_);
  uncached_ = file_.WriteUncached(true);
}

void BlockWriter::WaitForWrite() {
  try {
    pool_.Wait(writing_);
  } catch (...) {
    failed_ = true;
    throw;
  }
}

void BlockWriter::StopUncached() {
  if (!uncached_) return;
  // The running write must end first, so that the file's mode does not change under it. The mode
  // is not switched back on afterwards.
  WaitForWrite();
  file_.WriteUncached(false);
  uncached_ = false;
}

void BlockWriter::Write(std::uint64_t offset, const void* data, size_t size) {
  if (failed_) throw TrappedError{ErrorCode::kBadFileNameOrNumber};
  if (used_ > 0 && offset != start_ + used_) {
    // Uncached writes need aligned offsets and lengths. An aligned start stays aligned over full
    // blocks, so only a jump, an odd start or the tail can break this.
    if (used_ % kUncachedAlign != 0) StopUncached();
    WriteOut();
  }
  if (used_ == 0) {
    start_ = offset;
    if (start_ % kUncachedAlign != 0) StopUncached();
  }
  const char* in = static_cast<const char*>(data);
  while (size > 0) {
    size_t n = std::min(size, blockBytes_ - used_);
    std::memcpy(blocks_[size_t(current_)].data() + used_, in, n);
    used_ += n;
    in += n;
    size -= n;
    if (used_ == blockBytes_) WriteOut();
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
  // Address, offset and length are captured by value, because the members move on to the other
  // block while this write runs.
  pool_.Start(writing_, 1,
              [this, data = blocks_[size_t(current_)].data(), at = start_, bytes = used_](size_t) {
                file_.WriteAt(at, data, bytes);
              });
  current_ ^= 1;
  start_ += used_;
  used_ = 0;
}

void BlockWriter::Flush() {
  // The last block is seldom whole: it goes through the cache at its exact length.
  if (failed_) return;
  if (used_ % kUncachedAlign != 0) StopUncached();
  WriteOut();
  WaitForWrite();
}
