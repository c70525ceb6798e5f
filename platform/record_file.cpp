#include "record_file.h"

#include <algorithm>
#include <cstring>

RecordFile::RecordFile(std::unique_ptr<FileHandle> file, size_t recordSize, size_t bufferBytes)
    : file_(std::move(file)),
      recordSize_(recordSize),
      bufferRecords_(std::max<size_t>(1, bufferBytes / recordSize)) {}

RecordFile::~RecordFile() {
  try {
    Flush();
  } catch (const TrappedError&) {
    // Closing quietly: the caller that wants to know flushes or closes first.
  }
}

std::uint64_t RecordFile::RecordCount() {
  std::uint64_t length = file_->Length();
  if (!writeBuffer_.empty())
    length = std::max(length, (writeFirst_ - 1) * recordSize_ + writeBuffer_.size());
  return length / recordSize_;
}

void RecordFile::Refill(std::uint64_t k) {
  // Never more than the file still holds: a small file must not cost a large buffer.
  std::uint64_t offset = (k - 1) * recordSize_, length = file_->Length();
  size_t want = bufferRecords_ * recordSize_;
  if (length - std::min(offset, length) < want) want = size_t(length - std::min(offset, length));
  if (readBuffer_.size() < want) readBuffer_.resize(want);
  size_t got = want ? file_->ReadAt(offset, readBuffer_.data(), want) : 0;
  readFirst_ = k;
  readCount_ = got / recordSize_;
  readTailBytes_ = got % recordSize_;
}

size_t RecordFile::Read(std::uint64_t k, void* record) {
  if (!writeBuffer_.empty()) Flush();
  // Reading ahead pays from the second record of a run on: record 1 alone (an index's first
  // record, which a rewrite copies before it reads the others anywhere) costs no buffer.
  bool sequential = lastRead_ != 0 && k == lastRead_ + 1;
  lastRead_ = k;
  auto* out = static_cast<unsigned char*>(record);
  bool buffered = readFirst_ != 0 && k >= readFirst_ && k < readFirst_ + readCount_;
  if (!buffered) {
    if (!sequential) {
      size_t got = file_->ReadAt((k - 1) * recordSize_, out, recordSize_);
      std::memset(out + got, 0, recordSize_ - got);
      return got;
    }
    Refill(k);
  }
  std::uint64_t index = k - readFirst_;
  if (index < readCount_) {
    std::memcpy(out, readBuffer_.data() + index * recordSize_, recordSize_);
    return recordSize_;
  }
  size_t got = index == readCount_ ? readTailBytes_ : 0;
  if (got) std::memcpy(out, readBuffer_.data() + index * recordSize_, got);
  std::memset(out + got, 0, recordSize_ - got);
  return got;
}

void RecordFile::Write(std::uint64_t k, const void* record) {
  if (readFirst_ != 0 && k >= readFirst_ && k <= readFirst_ + readCount_) readFirst_ = 0;
  const auto* in = static_cast<const unsigned char*>(record);
  if (!writeBuffer_.empty() && k != writeFirst_ + writeBuffer_.size() / recordSize_) Flush();
  if (writeBuffer_.empty()) writeFirst_ = k;
  writeBuffer_.insert(writeBuffer_.end(), in, in + recordSize_);
  if (writeBuffer_.size() >= bufferRecords_ * recordSize_) Flush();
}

void RecordFile::Flush() {
  if (writeBuffer_.empty()) return;
  // The buffer is kept: fresh memory for every block would cost a page fault per page.
  file_->WriteAt((writeFirst_ - 1) * recordSize_, writeBuffer_.data(), writeBuffer_.size());
  writeBuffer_.clear();
}

void RecordFile::Sync() {
  Flush();
  file_->Sync();
}

void RecordFile::Close() {
  Flush();
  file_->Close();
}
