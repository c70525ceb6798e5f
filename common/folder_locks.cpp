#include "folder_locks.h"

#include <optional>

#include "index_rebuild.h"
#include "program.h"
#include "recipe_files.h"

bool FolderLocks::Hold(FileSystem& files, const std::string& folderPath, LockKind kind) {
  std::unique_ptr<FolderLock> lock = files.LockFolder(folderPath, kind);
  if (!lock) return false;
  // The file system counts a second lock on one folder as the first: one is kept.
  std::unique_ptr<FolderLock>& held = held_[lock->Folder()];
  if (!held) held = std::move(lock);
  return true;
}

void FolderLocks::KeepOnly(const std::set<FileIdentity>& folders) {
  for (auto it = held_.begin(); it != held_.end();)
    it = folders.count(it->first) ? std::next(it) : held_.erase(it);
}

bool HoldDatabase(Program& program, const std::string& folderPath) {
  return program.locks.Hold(program.files, folderPath, program.profile.databaseLock);
}

void HoldDatabaseLocks(Program& program) {
  std::set<FileIdentity> folders{program.files.FolderIdentity(".\\")};
  VisitDatabases(program.files, program.state.pathGrid, [&](const std::string& folder, int, int) {
    std::optional<FileIdentity> identity;
    bool held = true;
    try {
      identity = program.files.FolderIdentity(folder);
      held = HoldDatabase(program, folder);
    } catch (const TrappedError&) {
      // A folder gone since the path check is left to the pass that reaches it: it reports it.
      return;
    }
    if (!held) throw TrappedError{ErrorCode::kFileAlreadyOpen, folder};
    folders.insert(*identity);
    if (program.profile.databaseLock == LockKind::kExclusive)
      SettleInterruptedSwap(program, folder);
  });
  program.locks.KeepOnly(folders);
}
