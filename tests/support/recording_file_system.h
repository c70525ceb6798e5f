#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "forwarding_file_system.h"
#include "memory_file_system.h"

// One step of what a run did to a disk, as a power cut sees it: files by number, names by host
// path ("/WORK/DB/INDEX.MME").
struct DiskOperation {
  enum class Kind {
    kCreate,       // a new, empty file takes a name
    kWrite,        // bytes at an offset of a file
    kFileFlush,    // a file's data made durable
    kFolderFlush,  // the names in a folder made durable (path: the folder)
    kRename,       // a file's name moves to target, replacing whatever stood there
    kLink,         // a file gets another name
    kUnlink,       // a file loses a name
  };
  Kind kind;
  int file = -1;  // every kind but kFolderFlush
  std::string path = {};
  std::string target = {};   // kRename
  std::uint64_t offset = 0;  // kWrite
  std::string bytes = {};    // kWrite
  // kRename: written through by the Windows adapter (Rename and Replace; not ReplaceScratch).
  bool writeThrough = false;

  bool ChangesNames() const {
    return kind == Kind::kCreate || kind == Kind::kRename || kind == Kind::kLink ||
           kind == Kind::kUnlink;
  }
};

// The folders and files of a disk by host path.
struct DiskTree {
  std::set<std::string> folders;
  std::map<std::string, std::string> files;
};
// Everything a file system held in memory holds.
DiskTree TreeOf(const MemoryFileSystem& disk);

// A whole run on a disk: what the disk held before it, all of it durable, and every step that
// changed the disk, in the order the run made them.
struct DiskRecording {
  std::string currentFolder;         // the host folder that relative path texts start from
  std::set<std::string> folders;     // a run makes and removes none
  std::map<std::string, int> names;  // before the run: host path -> file
  std::vector<std::string> initial;  // contents before the run, by file (a file made later: "")
  std::vector<DiskOperation> operations;

  // "rename DB/INDEX.MME -> DB/INDEX.BAK": an operation as a failure message names it, its host
  // paths relative to the current folder.
  std::string Describe(size_t operation) const;
  std::string Shown(const std::string& hostPath) const;
};

// Hands every call to a file system held in memory and records, for a power cut to be played
// afterwards, every change it makes to the disk: creates, writes with their offsets and bytes,
// flushes of files and of folders, renames (as links and unlinks where asked), and unlinks. A
// file opened to be made new that replaces one is an unlink and a create. No program truncates a
// file (one made new starts empty), so there is no truncation to record. Safe for several
// threads, as the programs write some files from threads of their own.
class RecordingFileSystem : public ForwardingFileSystem {
 public:
  // What disk holds when the recording starts is taken as durable.
  explicit RecordingFileSystem(MemoryFileSystem& disk);
  ~RecordingFileSystem() override;

  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) override;
  void Delete(const std::string& path) override;
  void DeleteScratch(const std::string& path) override { Delete(path); }
  void Rename(const std::string& from, const std::string& to) override;
  void Replace(const std::string& from, const std::string& to) override;
  void ReplaceScratch(const std::string& from, const std::string& to) override;
  void FlushFolder(const std::string& folderPath) override;

  // Renames that never replace are recorded as the host makes them where the system has no
  // such call: the new name linked, then the old one unlinked.
  void RenameByLink(bool on) { renameByLink_ = on; }

  DiskRecording Recording() const;

 private:
  class File;
  void Record(DiskOperation operation);
  std::string Host(const std::string& path, bool forCreate) const;
  void Move(const std::string& from, const std::string& to, bool replacing, bool writeThrough);
  int NewFile();

  MemoryFileSystem& disk_;
  mutable std::mutex mutex_;
  DiskRecording recording_;
  std::map<std::string, int> names_;  // as they stand now
  bool renameByLink_ = false;
};

// A host path without "." components, ".." taken back, and no "/" at its end.
std::string CanonicalHostPath(const std::string& hostPath);
// The folder that holds a host path.
std::string FolderOfHostPath(const std::string& hostPath);
