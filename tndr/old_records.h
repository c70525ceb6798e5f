#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "file_system.h"
#include "recipe_files.h"

// The records of a folder's old INDEX.MME read in any order. The rewrite reads one record at a
// random place per line; through a view of the file each costs a copy, not a system call.
class OldRecords {
 public:
  // index: the folder's opened INDEX.MME, used where no view can be had.
  OldRecords(FileSystem& files, const std::string& folderPath, IndexFile& index);
  std::uint64_t RecordCount() const { return count_; }
  // Record k (1 to N); any other k gives zero bytes.
  void Read(std::uint64_t k, IndexRecord& record);
  // Asks for record k to be brought near ahead of its Read; the reads jump all over the file.
  void Prefetch(std::uint64_t k) const;

 private:
  IndexFile& index_;
  std::uint64_t count_;
  std::unique_ptr<FileView> view_;
};
