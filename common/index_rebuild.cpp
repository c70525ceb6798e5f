#include "index_rebuild.h"

#include <algorithm>
#include <cstring>

#include "program.h"
#include "signal_hold.h"

namespace {

constexpr size_t kWriteBlock = size_t(4) << 20;

// The names each program hands to the file system (it ignores case; the new names it creates
// are upper case).
struct SwapNames {
  const char* backupMade;
  const char* backupDeleted;
  const char* oldIndex;
  const char* backup;
  const char* newIndex;
  const char* index;
};

constexpr SwapNames kVosselNames{"index.bak", "INDEX.BAK", "INDEX.MME",
                                 "INDEX.BAK", "INDEX.NEW", "INDEX.MME"};
constexpr SwapNames kTandrilNames{"index.bak", "index.bak", "index.mme",
                                  "index.bak", "index.new", "index.mme"};

}  // namespace

NewIndex::NewIndex(Program& program, const std::string& folderPath, IndexFile& oldIndex) {
  std::uint64_t n = oldIndex.RecordCount();
  // Cut to nothing, so a longer INDEX.NEW left by an interrupted run leaves no records behind.
  file_ = program.files.Open(folderPath + "INDEX.NEW", OpenMode::kWrite);
  writer_ = std::make_unique<BlockWriter>(
      *file_, size_t(std::clamp<std::uint64_t>(n * kIndexRecordSize, 1, kWriteBlock)));
  writes_.reserve(size_t(n) + 1);
  if (n >= 1) {
    IndexRecord header;
    oldIndex.Read(1, header);
    Write(1, header);
  }
}

NewIndex::~NewIndex() {
  try {
    if (writer_) writer_->Flush();
  } catch (const TrappedError&) {
    // Closing quietly after a failure: the partial INDEX.NEW is discarded by the next rebuild.
  }
}

void NewIndex::Write(std::uint64_t k, const IndexRecord& record) {
  if (!file_) throw TrappedError{ErrorCode::kBadFileNameOrNumber};
  if (k == 0) throw TrappedError{ErrorCode::kBadRecordNumber};
  writer_->Write((k - 1) * kIndexRecordSize, record.bytes.data(), kIndexRecordSize);
  if (writes_.size() <= k) writes_.resize(size_t(k) + 1, 0);
  if (writes_[size_t(k)] < 255) ++writes_[size_t(k)];
}

bool NewIndex::WroteEachOnce(std::uint64_t n) const {
  for (size_t k = 1; k < writes_.size(); ++k)
    if (writes_[k] != (k <= n ? 1 : 0)) return false;
  return writes_.size() > n || n == 0;
}

void NewIndex::Finish() {
  if (!file_) throw TrappedError{ErrorCode::kBadFileNameOrNumber};
  writer_->Flush();
  file_->Sync();
  writer_.reset();
  std::unique_ptr<FileHandle> file = std::move(file_);
  file->Close();
}

std::unique_ptr<NewIndex> StartNewIndex(Program& program, const std::string& folderPath,
                                        IndexFile& oldIndex) {
  return std::make_unique<NewIndex>(program, folderPath, oldIndex);
}

void ReplaceIndex(Program& program, const std::string& folderPath, RebuildFlavour flavour) {
  const SwapNames& names = flavour == RebuildFlavour::kVossel ? kVosselNames : kTandrilNames;
  FileSystem& files = program.files;
  // Every name is made before the first step, so nothing can fail between the two renames
  // but the renames themselves.
  const std::string backupMade = folderPath + names.backupMade;
  const std::string backupDeleted = folderPath + names.backupDeleted;
  const std::string oldIndex = folderPath + names.oldIndex;
  const std::string backup = folderPath + names.backup;
  const std::string newIndex = folderPath + names.newIndex;
  const std::string index = folderPath + names.index;

  // What takes the place of the index must be on the disk before the names change; this also
  // stops here, with nothing renamed, when INDEX.NEW is missing.
  {
    std::unique_ptr<FileHandle> fresh = files.Open(newIndex, OpenMode::kRead);
    fresh->Sync();
    fresh->Close();
  }

  SignalHold hold;
  files.Open(backupMade, OpenMode::kReadWrite)->Close();
  files.Delete(backupDeleted);
  files.Rename(oldIndex, backup);
  try {
    files.Rename(newIndex, index);
  } catch (const TrappedError&) {
    // The old index goes back into use; the first failure is the one reported.
    try {
      files.Rename(backup, oldIndex);
    } catch (const TrappedError&) {
    }
    throw;
  }
}
