#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "file_system.h"

// Passes every call to another file system, but fails the ones a test picks: by a rule, or the
// k-th operation of the run. Operations on open files count too. A failed operation has no
// effect. Operation names: "read" and "write" (opening for reading, or in any other mode),
// "length", "identity", "folder-identity", "folder-writable", "lock", "name" (a fixed name),
// "delete", "rename", "replace", "folder-flush", and on an open file "file-read", "file-write",
// "file-append", "file-length", "file-sync", "file-close", "file-identity", "file-access",
// "file-set-access"; the path is the one the file system was given (the open file's path for the
// file operations).
class FailingFileSystem : public FileSystem {
 public:
  // rule(operation, path) returns an error code to throw, or 0 to pass the call on.
  using Rule = std::function<int(const std::string& operation, const std::string& path)>;
  explicit FailingFileSystem(FileSystem& inner, Rule rule = {})
      : inner_(inner), rule_(std::move(rule)) {}

  void SetRule(Rule rule) {
    std::lock_guard<std::mutex> lock(mutex_);
    rule_ = std::move(rule);
  }
  // Fails operation number k of the run (counting from 1) with code; k 0 fails none.
  void FailAt(std::uint64_t k, int code) {
    std::lock_guard<std::mutex> lock(mutex_);
    failAt_ = k;
    failCode_ = code;
  }
  // Operations so far, the failed one included.
  std::uint64_t Operations() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
  }
  // "operation path" of every operation so far, when KeepLog(true) was asked before.
  void KeepLog(bool keep) {
    std::lock_guard<std::mutex> lock(mutex_);
    keepLog_ = keep;
  }
  std::vector<std::string> Log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }
  // True once the chosen operation has been failed.
  bool Failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
  }

  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) override {
    Check(mode == OpenMode::kRead ? "read" : "write", path);
    return std::make_unique<File>(*this, inner_.Open(path, mode), path);
  }
  std::optional<std::uint64_t> FileLength(const std::string& path) override {
    Check("length", path);
    return inner_.FileLength(path);
  }
  std::optional<FileIdentity> IdentityOf(const std::string& path) override {
    Check("identity", path);
    return inner_.IdentityOf(path);
  }
  FileIdentity FolderIdentity(const std::string& folderPath) override {
    Check("folder-identity", folderPath);
    return inner_.FolderIdentity(folderPath);
  }
  bool FolderWritable(const std::string& folderPath) override {
    Check("folder-writable", folderPath);
    return inner_.FolderWritable(folderPath);
  }
  std::unique_ptr<FolderLock> LockFolder(const std::string& folderPath, LockKind kind) override {
    Check("lock", folderPath);
    return inner_.LockFolder(folderPath, kind);
  }
  std::string FixedName(const std::string& path) override {
    Check("name", path);
    return inner_.FixedName(path);
  }
  std::string HostName(const std::string& path) override { return inner_.HostName(path); }
  void Delete(const std::string& path) override {
    Check("delete", path);
    inner_.Delete(path);
  }
  void Rename(const std::string& from, const std::string& to) override {
    Check("rename", from);
    inner_.Rename(from, to);
  }
  void Replace(const std::string& from, const std::string& to) override {
    Check("replace", to);
    inner_.Replace(from, to);
  }
  void FlushFolder(const std::string& folderPath) override {
    Check("folder-flush", folderPath);
    inner_.FlushFolder(folderPath);
  }
  // A request that never fails.
  void DropCache(const std::string& path) override { inner_.DropCache(path); }

 private:
  class File : public FileHandle {
   public:
    File(FailingFileSystem& owner, std::unique_ptr<FileHandle> inner, std::string path)
        : owner_(owner), inner_(std::move(inner)), path_(std::move(path)) {}
    size_t ReadAt(std::uint64_t offset, void* buffer, size_t size) override {
      owner_.Check("file-read", path_);
      return inner_->ReadAt(offset, buffer, size);
    }
    void WriteAt(std::uint64_t offset, const void* data, size_t size) override {
      owner_.Check("file-write", path_);
      inner_->WriteAt(offset, data, size);
    }
    void Append(const void* data, size_t size) override {
      owner_.Check("file-append", path_);
      inner_->Append(data, size);
    }
    std::uint64_t Length() override {
      owner_.Check("file-length", path_);
      return inner_->Length();
    }
    void Sync() override {
      owner_.Check("file-sync", path_);
      inner_->Sync();
    }
    // Not an operation that can fail: a file system that cannot write around the cache writes
    // through it.
    bool WriteUncached(bool on) override { return inner_->WriteUncached(on); }
    // A request that never fails.
    void StartWriteBack(std::uint64_t offset, std::uint64_t length) override {
      inner_->StartWriteBack(offset, length);
    }
    void Close() override {
      owner_.Check("file-close", path_);
      inner_->Close();
    }
    FileIdentity Identity() override {
      owner_.Check("file-identity", path_);
      return inner_->Identity();
    }
    FileAccess Access() override {
      owner_.Check("file-access", path_);
      return inner_->Access();
    }
    void SetAccess(const FileAccess& access) override {
      owner_.Check("file-set-access", path_);
      inner_->SetAccess(access);
    }

   private:
    FailingFileSystem& owner_;
    std::unique_ptr<FileHandle> inner_;  // its destructor closes quietly, also after a failure
    std::string path_;
  };

  void Check(const char* operation, const std::string& path) {
    int code = 0;
    Rule rule;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++count_;
      if (keepLog_) log_.push_back(std::string(operation) + " " + path);
      if (count_ == failAt_) {
        code = failCode_;
        failed_ = true;
      }
      rule = rule_;
    }
    if (code == 0 && rule) code = rule(operation, path);
    if (code) throw TrappedError{code, path};
  }

  FileSystem& inner_;
  Rule rule_;
  mutable std::mutex mutex_;
  std::uint64_t count_ = 0;
  std::uint64_t failAt_ = 0;
  int failCode_ = 0;
  bool failed_ = false;
  bool keepLog_ = false;
  std::vector<std::string> log_;
};
