#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "block_writer.h"
#include "file_system.h"

// Writes a large text file from its start in large blocks on the pool, around the page cache
// where the file system allows it (BlockWriter). What was written before a failure elsewhere is
// written out when the writer goes, as far as it can be.
class BlockTextWriter {
 public:
  BlockTextWriter(std::unique_ptr<FileHandle> file, WorkerPool& pool);
  ~BlockTextWriter();
  BlockTextWriter(const BlockTextWriter&) = delete;
  BlockTextWriter& operator=(const BlockTextWriter&) = delete;

  void Write(std::string_view text);
  // The text and CR LF.
  void WriteLine(std::string_view text = {});
  void Close();

 private:
  std::unique_ptr<FileHandle> file_;
  WriteBlocks blocks_;
  BlockWriter writer_;
  bool closed_ = false;
};
