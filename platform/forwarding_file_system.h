/*
 * Passes each virtual call of FileSystem unchanged to the file system given at construction, so a
 * derived class overrides just the calls it wants to alter. Exists is not virtual and runs through
 * FileLength, so an altered FileLength changes its answer too.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "file_system.h"

// Hands every call to another file system; a decorator derives from it to change a few.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) override {
    return inner_.Open(path, mode);
  }
  std::optional<std::uint64_t> FileLength(const std::string& path) override {
    return inner_.FileLength(path);
  }
  std::optional<FileIdentity> IdentityOf(const std::string& path) override {
    return inner_.IdentityOf(path);
  }
  FileIdentity FolderIdentity(const std::string& folderPath) override {
    return inner_.FolderIdentity(folderPath);
  }
  // The base class has a default for this call that answers true; without this override the inner
  // file system's own answer would be lost.
  bool FolderWritable(const std::string& folderPath) override {
    return inner_.FolderWritable(folderPath);
  }
  std::unique_ptr<FolderLock> LockFolder(const std::string& folderPath, LockKind kind) override {
    return inner_.LockFolder(folderPath, kind);
  }
  std::string FixedName(const std::string& path) override { return inner_.FixedName(path); }
  std::string HostName(const std::string& path) override { return inner_.HostName(path); }
  void Delete(const std::string& path) override { inner_.Delete(path); }
  void Rename(const std::string& from, const std::string& to) override { inner_.Rename(from, to); }
  void Replace(const std::string& from, const std::string& to) override {
    inner_.Replace(from, to);
  }
  // Goes to the inner scratch call, not to this object's Delete: a decorator that changes Delete
  // or Replace must override the scratch forms as well.
  void DeleteScratch(const std::string& path) override { inner_.DeleteScratch(path); }
  void ReplaceScratch(const std::string& from, const std::string& to) override {
    inner_.ReplaceScratch(from, to);
  }
  void FlushFolder(const std::string& folderPath) override { inner_.FlushFolder(folderPath); }
  void DropCache(const std::string& path) override { inner_.DropCache(path); }

 protected:
  FileSystem& Inner() { return inner_; }

 private:
  // Not owned: the inner file system must outlive this object.
  FileSystem& inner_;
};
