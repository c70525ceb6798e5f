#include "index_rebuild.h"

#include <algorithm>
#include <cstring>

#include "program.h"
#include "signal_hold.h"

namespace {

constexpr size_t kWriteBlock = size_t(4) << 20;

// The backup's name as each program hands it to the file system (which ignores case; where
// both cases stand, each program keeps to its own).
const char* BackupName(RebuildFlavour flavour) {
  return flavour == RebuildFlavour::kVssl ? "INDEX.BAK" : "index.bak";
}

// Runs one step of the swap on fixed names; a failure names the file as the user knows it.
template <class Step>
void Named(const std::string& shown, Step&& step) {
  try {
    step();
  } catch (TrappedError& error) {
    error.file = shown;
    throw;
  }
}

// The two renames of a swap with the folder flushed before, between and after them, run while
// the caller holds the interrupts: each flush puts what came before it on the disk before the next
// step, where a power cut could otherwise keep a later name change without an earlier one. Where
// the second rename fails, undoFirst puts the names back as best it can; the first failure is the
// one reported. A folder that cannot be flushed stops the swap where it stands, for the error
// report: the path check knows each state.
template <class First, class Second, class Undo>
void SwapNames(FileSystem& files, const std::string& folderPath, First&& first, Second&& second,
               Undo&& undoFirst) {
  Named(folderPath, [&] { files.FlushFolder(folderPath); });
  first();
  Named(folderPath, [&] { files.FlushFolder(folderPath); });
  try {
    second();
  } catch (const TrappedError&) {
    try {
      undoFirst();
    } catch (const TrappedError&) {
    }
    throw;
  }
  Named(folderPath, [&] { files.FlushFolder(folderPath); });
}

}  // namespace

std::unique_ptr<FileHandle> OpenNewIndexFile(Program& program, const std::string& folderPath,
                                             IndexFile& oldIndex) {
  // A write-protected index is kept as it is, by every program that rewrites.
  FileAccess access = oldIndex.Access();
  if (!access.writable) throw TrappedError{ErrorCode::kPermissionDenied, folderPath + "INDEX.MME"};
  // Made new (a leftover INDEX.NEW, or a link in its place, is removed first), readable by no
  // one else until it has the old index's rights.
  std::unique_ptr<FileHandle> file =
      program.files.Open(folderPath + "INDEX.NEW", OpenMode::kWritePrivate);
  file->SetAccess(access);
  return file;
}

NewIndex::NewIndex(Program& program, const std::string& folderPath, IndexFile& oldIndex,
                   WorkerPool& pool, WriteBlocks& blocks)
    : pool_(pool), count_(oldIndex.RecordCount()) {
  // The backup goes at the swap: the memory that holds it serves the new index meanwhile, and
  // the swap does not wait for it.
  pool_.Start(dropBackup_, 1, [&files = program.files, backup = folderPath + "INDEX.BAK"](size_t) {
    files.DropCache(backup);
  });
  // Made new, so a longer INDEX.NEW left by an interrupted run leaves no records behind.
  file_ = OpenNewIndexFile(program, folderPath, oldIndex);
  size_t blockBytes = size_t(std::clamp<std::uint64_t>(count_ * kIndexRecordSize, 1, kWriteBlock));
  // Through the cache: the next run over the folder reads it from there.
  writer_ =
      std::make_unique<BlockWriter>(*file_, pool_, blocks, blockBytes, BlockWrites::kThroughCache);
  if (count_ >= 1) {
    IndexRecord header;
    oldIndex.Read(1, header);
    Append(header);
  }
}

NewIndex::~NewIndex() {
  try {
    if (writer_) writer_->Flush();
  } catch (const TrappedError&) {
    // Closing quietly after a failure: the partial INDEX.NEW is discarded by the next rebuild.
  }
}

std::uint64_t NewIndex::Appended() const {
  return writer_->End() / kIndexRecordSize;
}

void NewIndex::Append(const IndexRecord& record) {
  if (!file_) throw TrappedError{ErrorCode::kBadFileNameOrNumber};
  writer_->Append(record.bytes.data(), kIndexRecordSize);
}

void NewIndex::AppendMade(std::uint64_t last, const MakeRecord& make,
                          const std::function<void(std::uint64_t)>& made) {
  if (!file_) throw TrappedError{ErrorCode::kBadFileNameOrNumber};
  // A share of a block is some hundred records; a record cut by the edge of a share is made
  // on both sides of it, and each side puts its own part in place.
  constexpr std::uint64_t kShareBytes = std::uint64_t(256) << 10;
  const std::uint64_t end = last * kIndexRecordSize;
  for (std::uint64_t at = writer_->End(); at < end;) {
    std::span<char> room = writer_->Room();
    const std::uint64_t bytes = std::min<std::uint64_t>(room.size(), end - at);
    const size_t shares = size_t((bytes + kShareBytes - 1) / kShareBytes);
    pool_.Run(shares, [&](size_t share) {
      std::uint64_t from = at + bytes * share / shares, to = at + bytes * (share + 1) / shares;
      IndexRecord record;
      for (std::uint64_t k = from / kIndexRecordSize + 1; (k - 1) * kIndexRecordSize < to; ++k) {
        std::uint64_t start = (k - 1) * kIndexRecordSize;
        std::uint64_t lo = std::max(start, from), hi = std::min(start + kIndexRecordSize, to);
        make(k, record);
        std::memcpy(room.data() + (lo - at), record.bytes.data() + (lo - start), size_t(hi - lo));
      }
    });
    writer_->Commit(size_t(bytes));
    at += bytes;
    made(at / kIndexRecordSize);
  }
}

void NewIndex::Finish() {
  if (!file_) throw TrappedError{ErrorCode::kBadFileNameOrNumber};
  if (Appended() != count_) throw TrappedError{ErrorCode::kBadRecordNumber};
  writer_->Flush();
  file_->Sync();
  writer_.reset();
  std::unique_ptr<FileHandle> file = std::move(file_);
  file->Close();
}

std::unique_ptr<NewIndex> StartNewIndex(Program& program, const std::string& folderPath,
                                        IndexFile& oldIndex, WorkerPool& pool,
                                        WriteBlocks& blocks) {
  return std::make_unique<NewIndex>(program, folderPath, oldIndex, pool, blocks);
}

void SettleInterruptedSwap(Program& program, const std::string& folderPath) {
  FileSystem& files = program.files;
  std::optional<FileIdentity> index = files.IdentityOf(folderPath + "INDEX.MME");
  if (!index) return;
  // INDEX.MME keeps its content; the other name goes. Beside INDEX.NEW that finishes the swap
  // (the new index was complete and on the disk before its renames began); beside INDEX.BAK it
  // takes the old index back to where it was before them.
  for (const char* other : {"INDEX.NEW", "INDEX.BAK"}) {
    std::string name = folderPath + other;
    if (files.IdentityOf(name) == index) files.Delete(name);
  }
}

void ReplaceIndex(Program& program, const std::string& folderPath, RebuildFlavour flavour) {
  FileSystem& files = program.files;
  // The names stand for the entries found now, to the end: a rename back never lands on
  // another file whose name differs only in case. Every name is made before the first step,
  // so nothing can fail between the two renames but the renames themselves.
  const std::string shownIndex = folderPath + "INDEX.MME";
  const std::string shownFresh = folderPath + "INDEX.NEW";
  const std::string shownBackup = folderPath + "INDEX.BAK";
  std::string index, fresh, backup;
  Named(folderPath, [&] {
    index = files.FixedName(shownIndex);
    fresh = files.FixedName(shownFresh);
    backup = files.FixedName(folderPath + BackupName(flavour));
  });

  // What takes the place of the index must be a plain file of its own (NewIndex::Finish put it
  // on the disk); this also stops here, with nothing renamed, when INDEX.NEW is missing.
  std::optional<FileIdentity> freshFile, indexFile;
  Named(shownFresh, [&] {
    std::unique_ptr<FileHandle> file = files.Open(fresh, OpenMode::kRead);
    freshFile = file->Identity();
    file->Close();
  });
  Named(shownIndex, [&] {
    if (!files.FileLength(index)) throw TrappedError{ErrorCode::kFileNotFound};
    indexFile = files.IdentityOf(index);
  });
  if (freshFile == indexFile) throw TrappedError{ErrorCode::kPathFileAccessError, shownFresh};

  // The flushes order INDEX.NEW's name before the old index gives up its own (or the old index
  // would be left as INDEX.BAK alone), the first rename before the second (or the old index
  // could be lost), and the swap before the run goes on. Where the second rename fails, the old
  // index goes back into use.
  SignalHold hold;
  Named(shownBackup, [&] {
    if (files.IdentityOf(backup)) files.Delete(backup);
  });
  SwapNames(
      files, folderPath, [&] { Named(shownIndex, [&] { files.Rename(index, backup); }); },
      [&] { Named(shownFresh, [&] { files.Rename(fresh, index); }); },
      [&] { files.Rename(backup, index); });
}

void SwapInBackup(Program& program, const std::string& folderPath) {
  FileSystem& files = program.files;
  const std::string shownIndex = folderPath + "INDEX.MME";
  const std::string shownFresh = folderPath + "INDEX.NEW";
  const std::string shownBackup = folderPath + "INDEX.BAK";
  std::string index, fresh, backup;
  std::optional<FileIdentity> indexFile, freshFile, backupFile;
  auto look = [&](const std::string& shown, std::string& fixed, std::optional<FileIdentity>& file) {
    Named(shown, [&] {
      fixed = files.FixedName(shown);
      file = files.IdentityOf(fixed);
      if (!file) throw TrappedError{ErrorCode::kFileNotFound};
    });
  };
  look(shownIndex, index, indexFile);
  look(shownFresh, fresh, freshFile);
  look(shownBackup, backup, backupFile);
  if (freshFile == indexFile || freshFile == backupFile || indexFile == backupFile)
    throw TrappedError{ErrorCode::kPathFileAccessError, shownFresh};

  // A rename that never replaces would need the backup's name deleted first, and a power cut
  // just after that would leave the backup only as INDEX.NEW, which the next rebuild discards.
  // The folder flushes order the steps on the disk as in ReplaceIndex: INDEX.NEW's name before
  // the first rename, the first rename before the second, the swap before the run goes on.
  // Where the second rename fails, both go back where they were.
  SignalHold hold;
  SwapNames(
      files, folderPath, [&] { Named(shownIndex, [&] { files.Replace(index, backup); }); },
      [&] { Named(shownFresh, [&] { files.Rename(fresh, index); }); },
      [&] {
        files.Rename(backup, index);
        files.Rename(fresh, backup);
      });
}
