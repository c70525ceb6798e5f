#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "file_system.h"

struct Program;

// The locks a run holds on its folders, one per folder whatever path texts name it. The
// database folders of a program that rewrites indexes are locked exclusively, those of one that
// only reads them shared, and the current folder, where the work files are, exclusively.
class FolderLocks {
 public:
  // Takes the lock on a folder, or keeps the one held; false when another program holds one
  // that excludes it. A folder that cannot be reached throws.
  bool Hold(FileSystem& files, const std::string& folderPath, LockKind kind);
  // Drops the locks of every folder but these.
  void KeepOnly(const std::set<FileIdentity>& folders);

 private:
  std::map<FileIdentity, std::unique_ptr<FolderLock>> held_;
};

// The lock of a database folder of the path grid, of the kind the program takes. False when the
// folder is in use by another program.
bool HoldDatabase(Program& program, const std::string& folderPath);

// Before the processing: every folder the passes visit is locked (code 55, "File already open",
// naming the folder, when one is in use), and locks of folders no longer named are dropped; in
// each folder a program rewrites, a swap cut short in its fallback's middle is then settled. A
// folder that cannot be reached is left to the pass that reaches it.
void HoldDatabaseLocks(Program& program);
