#pragma once

#include <functional>
#include <string>

#include "file_system.h"

// Passes every call to another file system, but fails the ones a test picks.
class FailingFileSystem : public FileSystem {
 public:
  // fail(operation, path) returns an error code to throw, or 0 to pass the call on.
  using Rule = std::function<int(const std::string& operation, const std::string& path)>;
  FailingFileSystem(FileSystem& inner, Rule rule) : inner_(inner), rule_(std::move(rule)) {}

  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) override {
    Check(mode == OpenMode::kRead ? "read" : "write", path);
    return inner_.Open(path, mode);
  }
  std::optional<std::uint64_t> FileLength(const std::string& path) override {
    Check("length", path);
    return inner_.FileLength(path);
  }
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

 private:
  void Check(const std::string& operation, const std::string& path) {
    if (int code = rule_(operation, path)) throw TrappedError{code};
  }
  FileSystem& inner_;
  Rule rule_;
};
