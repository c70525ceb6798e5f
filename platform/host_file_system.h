#pragma once

#include <map>
#include <mutex>
#include <string>

#include "file_system.h"

#ifdef _WIN32
// On Windows the host's file system is the Win32 one.
#include "windows_file_system.h"
using HostFileSystem = WindowsFileSystem;
#else

// The real file system. Path texts are mapped as the programs expect on DOS: both separators,
// ".\" for the current folder, every component matched regardless of the case of a..z (an exact
// match wins, otherwise the first match in byte order), and new names created in upper case.
class HostFileSystem : public FileSystem {
 public:
  // currentFolder: the host folder that relative path texts start from; "." is the process's
  // working folder.
  explicit HostFileSystem(std::string currentFolder = ".");
  ~HostFileSystem() override;
  HostFileSystem(const HostFileSystem&) = delete;
  HostFileSystem& operator=(const HostFileSystem&) = delete;

  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) override;
  std::optional<std::uint64_t> FileLength(const std::string& path) override;
  std::optional<FileIdentity> IdentityOf(const std::string& path) override;
  FileIdentity FolderIdentity(const std::string& folderPath) override;
  bool FolderWritable(const std::string& folderPath) override;
  // flock on the folder itself, so it holds for every process on this machine that asks.
  std::unique_ptr<FolderLock> LockFolder(const std::string& folderPath, LockKind kind) override;
  // The host path behind a mark that no path text holds (it begins with a NUL).
  std::string FixedName(const std::string& path) override;
  // HostPath's entry from the root, without "." and "..".
  std::string HostName(const std::string& path) override;
  void Delete(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Replace(const std::string& from, const std::string& to) override;
  void FlushFolder(const std::string& folderPath) override;
  void DropCache(const std::string& path) override;

  // The host path a path text names; forCreate upper-cases a last component that is not there.
  // A host path too long for the system throws TrappedError{ErrorCode::kBadFilename}.
  std::string HostPath(const std::string& path, bool forCreate) const;

 private:
  struct HeldLock {
    int fd;
    LockKind kind;
    int count;
  };
  inline static const std::string kFixedMark{"\0fixed\0", 7};
  // A path text as an error names it.
  static std::string Shown(const std::string& path);
  [[noreturn]] void Fail(int error, const std::string& hostPath, const std::string& path) const;
  void Release(FileIdentity folder);
  std::string currentFolder_;
  std::mutex locksMutex_;
  std::map<FileIdentity, HeldLock> locks_;
};
#endif
