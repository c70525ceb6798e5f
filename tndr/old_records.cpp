#include "old_records.h"

#include <cstring>

OldRecords::OldRecords(FileSystem& files, const std::string& folderPath, std::uint64_t count)
    : count_(count) {
  if (count_ == 0) return;
  file_ = files.Open(folderPath + "INDEX.MME", OpenMode::kRead);
  // The view must not reach past the end of the file as it is now.
  if (file_->Length() >= count_ * kIndexRecordSize) view_ = file_->View(count_ * kIndexRecordSize);
  if (view_) file_.reset();
}

void OldRecords::Read(std::uint64_t k, IndexRecord& record, size_t bytes) const {
  if (k == 0 || k > count_) {
    std::memset(record.bytes.data(), 0, bytes);
    return;
  }
  std::uint64_t at = (k - 1) * kIndexRecordSize;
  if (view_) {
    std::memcpy(record.bytes.data(), view_->Data() + at, bytes);
    return;
  }
  // Bytes past the end of a file that shrank meanwhile read as zero, as in a record read.
  size_t got = file_->ReadAt(at, record.bytes.data(), bytes);
  std::memset(record.bytes.data() + got, 0, bytes - got);
}

void OldRecords::Prefetch(std::uint64_t k) const {
  if (!view_ || k == 0 || k > count_) return;
  const unsigned char* at = view_->Data() + (k - 1) * kIndexRecordSize;
  for (size_t offset = 0; offset < kIndexRecordSize; offset += 64) __builtin_prefetch(at + offset);
}
