#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "file_system.h"

// Reads text lines through a large buffer without copying them: a line is a view into the
// buffer, valid until the next call. CR LF, LF alone and CR alone each end a line, as for
// TextReader; a last line without an end counts.
class ChunkedLineReader {
 public:
  explicit ChunkedLineReader(std::unique_ptr<FileHandle> file, size_t chunkBytes = size_t(4) << 20);
  // The next line without its end; false at the end of the file.
  bool Next(std::string_view& line);
  // True when no line is left. Views handed out before are no longer valid.
  bool AtEnd();
  void Close() { file_->Close(); }

 private:
  bool Fill();
  void SkipLineFeed();
  std::unique_ptr<FileHandle> file_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  std::uint64_t offset_ = 0;
  bool eof_ = false;
  bool skipLineFeed_ = false;
};
