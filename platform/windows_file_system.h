#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "file_system.h"

// The Windows file system, through the wide-character Win32 calls. Path texts mean what they
// mean on Windows: a drive letter names the drive ("C:\MM\"; a drive that does not exist is
// "Device unavailable", one that is not ready "disk not ready"), "\" and "/" both separate, a
// leading separator starts at the root of the current folder's drive, ".\" is the current
// folder, and names match whatever their case, as the file system does. Bytes above 127 are
// code page 437 characters. A name the programs create is written in upper case.
class WindowsFileSystem : public FileSystem {
 public:
  // currentFolder: the folder that relative path texts start from; "." is the process's
  // working folder.
  explicit WindowsFileSystem(std::string currentFolder = ".");
  ~WindowsFileSystem() override;
  WindowsFileSystem(const WindowsFileSystem&) = delete;
  WindowsFileSystem& operator=(const WindowsFileSystem&) = delete;

  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) override;
  std::optional<std::uint64_t> FileLength(const std::string& path) override;
  std::optional<FileIdentity> IdentityOf(const std::string& path) override;
  FileIdentity FolderIdentity(const std::string& folderPath) override;
  std::unique_ptr<FolderLock> LockFolder(const std::string& folderPath, LockKind kind) override;
  void Delete(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Replace(const std::string& from, const std::string& to) override;
  void ReplaceScratch(const std::string& from, const std::string& to) override;
  // Folders cannot be flushed here: Rename and Replace write through instead, and a file's
  // flush makes its data durable.
  void FlushFolder(const std::string& folderPath) override { (void)folderPath; }

  // The full Windows path a path text names, in UTF-8; forCreate upper-cases the last name.
  std::string HostPath(const std::string& path, bool forCreate) const;
  // The same as the system takes it.
  std::wstring WidePath(const std::string& path, bool forCreate) const;

  // For tests of the error mapping: the next system call on a file or a name fails with this
  // GetLastError value instead of being made (0: none does).
  void FailNextCall(unsigned long error) { nextFailure_ = error; }

 private:
  struct FolderHandle {
    void* handle;  // INVALID_HANDLE_VALUE when it could not be opened, with the error
    FileIdentity identity;
    unsigned long error;
    std::wstring path;
  };
  struct HeldLock {
    void* handle;  // INVALID_HANDLE_VALUE for a folder that cannot be locked
    LockKind kind;
    int count;
  };
  FolderHandle OpenFolder(const std::string& folderPath, unsigned long access, unsigned long share);
  void Release(FileIdentity folder);
  void Move(const std::string& from, const std::string& to, unsigned long flags);
  std::wstring currentFolder_;
  std::atomic<unsigned long> nextFailure_{0};
  std::mutex locksMutex_;
  std::map<FileIdentity, HeldLock> locks_;
};
