#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sorted_lines.h"

class FileSystem;

// Sorted lines read from a text file, front to back (the merge of a sort's spilled runs): each
// reader opens the file anew, so a missing one fails where it is read. Lines end as in any text
// file read (CR LF, LF or CR).
class SortedFile : public SortedLines {
 public:
  SortedFile(FileSystem& files, std::string name, std::uint64_t count)
      : files_(files), name_(std::move(name)), count_(count) {}

  std::uint64_t Count() const override { return count_; }
  const SortEntry* Entries() const override { return nullptr; }
  std::unique_ptr<TextBlocks> Blocks(WorkerPool& pool, LineForm form) override;
  std::unique_ptr<LineCursor> Cursor(WorkerPool& pool, std::uint8_t least, LineForm form) override;

 private:
  FileSystem& files_;
  std::string name_;
  std::uint64_t count_;
};
