#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "forwarding_file_system.h"

// The file system of a dry run: every step goes as in a real run, and no index changes. A
// folder's INDEX.NEW is written to a copy of the run's own in the current folder (IndexCopyName,
// removed with the other scratch files), the deletes and renames of the swap are passed over,
// and once the new index would have taken the old one's place the folder's INDEX.MME is read
// from that copy, so the steps after a rewrite read what it made. Any other index file opened
// for writing is opened for reading only. Everything else (the locks, the checks, the reports)
// goes to the file system underneath.
class DryRunFileSystem : public ForwardingFileSystem {
 public:
  explicit DryRunFileSystem(FileSystem& files) : ForwardingFileSystem(files) {}

  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) override;
  std::optional<std::uint64_t> FileLength(const std::string& path) override;
  std::optional<FileIdentity> IdentityOf(const std::string& path) override;
  // An index file keeps its path text, so the swap's steps can be told by it.
  std::string FixedName(const std::string& path) override;
  void Delete(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Replace(const std::string& from, const std::string& to) override;
  void DeleteScratch(const std::string& path) override;
  void ReplaceScratch(const std::string& from, const std::string& to) override;
  // Nothing of an index goes, so nothing of its cache need go either.
  void DropCache(const std::string& path) override;

 private:
  // The copies that stand for a folder's INDEX.NEW while it is written, and for its INDEX.MME
  // once it would have been swapped in; empty where the folder's own file stands.
  struct Copies {
    std::string fresh, index;
  };
  Copies* CopiesOf(const std::string& path);
  // The name to use for path: its copy, or path itself.
  std::string Standing(const std::string& path);

  std::map<FileIdentity, Copies> folders_;
  int made_ = 0;
};
