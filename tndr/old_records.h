#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "file_system.h"
#include "recipe_files.h"

// The bytes of a record up to the end of its title: what is read of one for its title.
constexpr size_t kRecordTitleBytes = IndexRecord::kTitleOffset + kTitleWidth;

// The records of a folder's old INDEX.MME read in any order, on several threads at once. The
// rewrite reads one record at a random place per recipe; through a view of the file each costs
// a copy, not a system call.
class OldRecords {
 public:
  // The folder's INDEX.MME, opened anew, as an index of count records.
  OldRecords(FileSystem& files, const std::string& folderPath, std::uint64_t count);
  std::uint64_t RecordCount() const { return count_; }
  // The first `bytes` bytes of record k (1 to N; any other k gives zero bytes); the rest of
  // the record is left as it was.
  void Read(std::uint64_t k, IndexRecord& record, size_t bytes = kIndexRecordSize) const;
  // Asks for record k to be brought near ahead of its Read; the reads jump all over the file.
  void Prefetch(std::uint64_t k) const;

 private:
  std::uint64_t count_;
  std::unique_ptr<FileHandle> file_;  // read at each record's place where no view can be had
  std::unique_ptr<FileView> view_;
};
