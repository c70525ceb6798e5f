/*
 * Feeds text into a BlockWriter that only borrows the file and the two blocks held here.
 */
#include "block_text_writer.h"

namespace {
constexpr size_t kBlockBytes = size_t(8) << 20;
}

BlockTextWriter::BlockTextWriter(std::unique_ptr<FileHandle> file, WorkerPool& pool)
    : file_(std::move(file)),
      writer_(*file_, pool, blocks_, kBlockBytes, BlockWrites::kAroundCache) {}

BlockTextWriter::~BlockTextWriter() {
  if (closed_) return;
  try {
    writer_.Flush();
  } catch (const TrappedError&) {
    // Closing quietly: the failure that brought us here is the one to report.
  }
}

void BlockTextWriter::Write(std::string_view text) {
  writer_.Append(text.data(), text.size());
}

void BlockTextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void BlockTextWriter::Close() {
  // Set before the flush, so that if Flush throws, the destructor does not try it a second time.
  closed_ = true;
  writer_.Flush();
  file_->Close();
}
