#include "old_records.h"

#include <cstring>

OldRecords::OldRecords(FileSystem& files, const std::string& folderPath, IndexFile& index)
    : index_(index), count_(index.RecordCount()) {
  if (count_ == 0) return;
  std::unique_ptr<FileHandle> file = files.Open(folderPath + "INDEX.MME", OpenMode::kRead);
  // The view must not reach past the end of the file as it is now.
  if (file->Length() >= count_ * kIndexRecordSize) view_ = file->View(count_ * kIndexRecordSize);
}

void OldRecords::Read(std::uint64_t k, IndexRecord& record) {
  if (!view_) {
    index_.Read(k, record);
    return;
  }
  if (k == 0 || k > count_) {
    record.bytes.fill(0);
    return;
  }
  std::memcpy(record.bytes.data(), view_->Data() + (k - 1) * kIndexRecordSize, kIndexRecordSize);
}

void OldRecords::Prefetch(std::uint64_t k) const {
  if (!view_ || k == 0 || k > count_) return;
  const unsigned char* at = view_->Data() + (k - 1) * kIndexRecordSize;
  for (size_t offset = 0; offset < kIndexRecordSize; offset += 64) __builtin_prefetch(at + offset);
}
