/*
 * Appends text to a file through 8 MiB blocks, with offset_ keeping each piece right behind the
 * last. Call Close to learn of a late write failure, because the destructor swallows it.
 */
#include "block_text_writer.h"

namespace {
constexpr size_t kBlockBytes = size_t(8) << 20;
}

BlockTextWriter::BlockTextWriter(std::unique_ptr<FileHandle> file)
    : file_(std::move(file)), writer_(*file_, kBlockBytes) {}

BlockTextWriter::~BlockTextWriter() {
  if (closed_) return;
  try {
    writer_.Flush();
  } catch (const TrappedError&) {
    // Closing quietly: the failure that brought us here is the one to report.
  }
}

void BlockTextWriter::Write(std::string_view text) {
  writer_.Write(offset_, text.data(), text.size());
  offset_ += text.size();
}

void BlockTextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void BlockTextWriter::Close() {
  // Set before the flush, so a throw here does not make the destructor flush again.
  closed_ = true;
  writer_.Flush();
  file_->Close();
}
