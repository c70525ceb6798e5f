#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_system.h"

// A file system held in memory that maps path texts exactly as HostFileSystem does on a POSIX
// system: both separators, ".\" for the current folder, a leading separator for the root, every
// component matched regardless of the case of a..z (an exact match wins, otherwise the first in
// byte order), new names in upper case, renames that never replace, and the same error codes.
// Open files keep their contents when they are deleted or replaced, as on POSIX. Fast enough to
// run a whole program start-up many thousand times a second.
class MemoryFileSystem : public FileSystem {
 public:
  // currentFolder: the absolute host folder that relative path texts start from; it is made
  // with every folder on the way.
  explicit MemoryFileSystem(const std::string& currentFolder = "/WORK");
  ~MemoryFileSystem() override;

  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) override;
  std::optional<std::uint64_t> FileLength(const std::string& path) override;
  std::optional<FileIdentity> IdentityOf(const std::string& path) override;
  FileIdentity FolderIdentity(const std::string& folderPath) override;
  std::unique_ptr<FolderLock> LockFolder(const std::string& folderPath, LockKind kind) override;
  std::string FixedName(const std::string& path) override;
  void Delete(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Replace(const std::string& from, const std::string& to) override;
  // Everything is as durable as it will ever be; a folder that cannot be reached fails.
  void FlushFolder(const std::string& folderPath) override { FolderIdentity(folderPath); }

  // The host path a path text names, as HostFileSystem::HostPath gives it (also its failure for
  // a path too long for the system).
  std::string HostPath(const std::string& path, bool forCreate) const;

  // Set-up and inspection by host names relative to the current folder ("DB1/INDEX.MME"),
  // taken exactly as written; folders on the way are made.
  void WriteFile(const std::string& name, std::string bytes);
  void MakeFolder(const std::string& name);
  // The contents of a file; nullopt when there is no file of exactly that name.
  std::optional<std::string> ReadFile(const std::string& name) const;
  // The names in a folder ("" the current folder), in byte order.
  std::vector<std::string> List(const std::string& folder = "") const;

  // Files larger than this fail with "Disk full" (61) instead of exhausting the memory.
  static constexpr std::uint64_t kMaxFileBytes = std::uint64_t(256) << 20;

  struct Node;

 private:
  struct Resolved;
  Resolved Resolve(const std::string& path, bool forCreate) const;
  Node* HostNode(const std::string& name, bool make);
  const Node* HostNode(const std::string& name) const;

  std::unique_ptr<Node> root_;
  std::string currentFolder_;
  Node* current_;
};
