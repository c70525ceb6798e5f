#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"

// Writes text lines, each ended by CR LF, through a buffer.
class TextWriter {
 public:
  explicit TextWriter(std::unique_ptr<FileHandle> file, size_t bufferBytes = size_t(1) << 20);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  void Flush();
  void Sync();
  void Close();

 private:
  std::unique_ptr<FileHandle> file_;
  std::string buffer_;
  size_t bufferBytes_;
};

// Reads text lines; CR LF, LF alone and CR alone each end a line. bufferBytes is what it reads
// at a time; a smaller file takes no more than its own length.
class TextReader {
 public:
  explicit TextReader(std::unique_ptr<FileHandle> file, size_t bufferBytes = size_t(1) << 20);
  // The next line without its end; false at the end of the file.
  bool ReadLine(std::string& line);
  // The same without a copy: the view is valid until the next call.
  bool Next(std::string_view& line);
  // Where in the file the line last read begins.
  std::uint64_t LineStart() const { return lineStart_; }
  // The next line; reading past the end throws TrappedError{ErrorCode::kInputPastEnd}.
  std::string ReadLineOrFail();
  bool AtEnd();
  void Close() { file_->Close(); }

 private:
  bool Fill();
  std::unique_ptr<FileHandle> file_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  std::uint64_t offset_ = 0, lineStart_ = 0;
  bool eof_ = false;
  bool skipLineFeed_ = false;
};
