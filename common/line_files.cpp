/*
 * Moves text between files and memory in large blocks, with each class keeping its own file
 * offset. BlockReader can fill one buffer through several handles, and WriteSortedBlock fills two
 * buffers in turn, so that copying and writing overlap. LineReader yields nothing until Reset
 * names a range; Next then calls Fill whenever the bytes held contain no further line feed.
 * LineWriter holds lines until its buffer is full, or until Flush or MoveTo writes them.
 */
#include "line_files.h"

#include <algorithm>
#include <cstring>

#include "worker_pool.h"

namespace {

// Below this a block is read through one handle.
constexpr size_t kReadPiece = size_t(4) << 20;

}  // namespace

BlockReader::BlockReader(FileSystem& files, const std::string& path, int handles)
    : files_(files), path_(path), wanted_(std::max(1, handles)) {
  handles_.push_back(files.Open(path, OpenMode::kRead));
}

size_t BlockReader::Read(char* buffer, size_t size, WorkerPool& pool) {
  // One piece per full 4 MiB, at most one per wanted handle: 10 MiB gives two pieces, 6 MiB one.
  size_t pieces = std::min(size_t(wanted_), std::max<size_t>(1, size / kReadPiece));
  if (pieces == 1) {
    size_t got = handles_[0]->ReadAt(offset_, buffer, size);
    offset_ += got;
    return got;
  }
  while (handles_.size() < pieces) handles_.push_back(files_.Open(path_, OpenMode::kRead));
  std::vector<size_t> got(pieces);
  pool.Run(pieces, [&](size_t p) {
    // Each piece ends where the next begins, even when size does not divide evenly, so the buffer
    // is filled without gaps.
    size_t begin = size * p / pieces, end = size * (p + 1) / pieces;
    got[p] = handles_[p]->ReadAt(offset_ + begin, buffer + begin, end - begin);
  });
  // A piece that came back short is where the file ends; what follows it is not the file's.
  size_t total = 0;
  for (size_t p = 0; p < pieces; ++p) {
    total += got[p];
    if (got[p] < size * (p + 1) / pieces - size * p / pieces) break;
  }
  offset_ += total;
  return total;
}

void BlockReader::Close() {
  for (auto& handle : handles_) handle->Close();
}

LineWriter::LineWriter(FileHandle& file, std::uint64_t offset, LargeBuffer& buffer)
    : file_(file), offset_(offset), buffer_(buffer) {}

void LineWriter::Flush() {
  if (used_ == 0) return;
  file_.WriteAt(offset_, buffer_.data(), used_);
  offset_ += used_;
  used_ = 0;
}

void LineWriter::MoveTo(std::uint64_t offset) {
  Flush();
  offset_ = offset;
}

void LineWriter::Add(const char* line, size_t length) {
  if (length + 2 > buffer_.size() - used_) {
    Flush();
    // A line too long even for the empty buffer goes straight to the file; the flush before it
    // keeps the lines in order.
    if (length + 2 > buffer_.size()) {
      file_.WriteAt(offset_, line, length);
      file_.WriteAt(offset_ + length, "\r\n", 2);
      offset_ += length + 2;
      return;
    }
  }
  char* out = buffer_.data() + used_;
  std::memcpy(out, line, length);
  out[length] = '\r';
  out[length + 1] = '\n';
  used_ += length + 2;
}

void WriteSortedBlock(FileHandle& file, const LineRef* refs, size_t count, const char* base,
                      WorkerPool& pool, std::array<LargeBuffer, 2>& buffers) {
  std::uint64_t offset = 0;
  // One buffer is written on a thread of the pool while the other is filled.
  WorkerPool::Job writing;
  auto finishWriting = [&] { pool.Wait(writing); };
  size_t parts = size_t(pool.Size());
  std::vector<size_t> firstLine(parts + 1), firstByte(parts + 1);
  size_t current = 0;
  for (size_t i = 0; i < count;) {
    LargeBuffer& buffer = buffers[current];
    if (refs[i].length + 2 > buffer.size()) {
      finishWriting();
      file.WriteAt(offset, base + refs[i].offset, refs[i].length);
      file.WriteAt(offset + refs[i].length, "\r\n", 2);
      offset += refs[i].length + 2;
      ++i;
      continue;
    }
    // As many lines as fit the buffer, copied in parts of equal line counts.
    size_t end = i, bytes = 0;
    // The first line fits, as checked above, so each round takes at least one line and the loop
    // moves on.
    while (end < count && bytes + refs[end].length + 2 <= buffer.size())
      bytes += refs[end++].length + 2;
    size_t byte = 0;
    for (size_t p = 0, line = i; p <= parts; ++p) {
      size_t boundary = i + (end - i) * p / parts;
      for (; line < boundary; ++line) byte += refs[line].length + 2;
      firstLine[p] = boundary;
      firstByte[p] = byte;
    }
    pool.Run(parts, [&](size_t p) {
      char* out = buffer.data() + firstByte[p];
      for (size_t line = firstLine[p]; line < firstLine[p + 1]; ++line) {
        const LineRef& ref = refs[line];
        std::memcpy(out, base + ref.offset, ref.length);
        out[ref.length] = '\r';
        out[ref.length + 1] = '\n';
        out += ref.length + 2;
      }
    });
    // Once the earlier write is done, its buffer is free to be filled in the next round and the
    // job can be started again.
    finishWriting();
    // The offset is captured by value because the next statement moves it on while the write may
    // still be running.
    pool.Start(writing, 1, [&file, data = buffer.data(), bytes, at = offset](size_t) {
      file.WriteAt(at, data, bytes);
    });
    offset += bytes;
    current ^= 1;
    i = end;
  }
  finishWriting();
}

LineReader::LineReader(FileHandle& file, size_t bufferBytes)
    : file_(file), buffer_(std::max<size_t>(bufferBytes, 16)) {}

void LineReader::Reset(std::uint64_t begin, std::uint64_t end) {
  offset_ = begin;
  end_offset_ = end;
  begin_ = next_ = end_ = 0;
  length_ = 0;
}

// Moves the unfinished line to the front and doubles a buffer it fills completely, so a pointer
// taken from Line() earlier no longer holds. False means the range is used up.
bool LineReader::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    next_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) {
    LargeBuffer larger(buffer_.size() * 2);
    std::memcpy(larger.data(), buffer_.data(), end_);
    buffer_ = std::move(larger);
  }
  size_t wanted = size_t(std::min<std::uint64_t>(buffer_.size() - end_, end_offset_ - offset_));
  if (wanted == 0) return false;
  size_t got = file_.ReadAt(offset_, buffer_.data() + end_, wanted);
  offset_ += got;
  end_ += got;
  // A part that ends before its end was cut short behind our back.
  if (got == 0) throw TrappedError{ErrorCode::kInputPastEnd};
  return true;
}

bool LineReader::Next() {
  begin_ = next_;
  size_t scanned = begin_;
  for (;;) {
    const char* data = buffer_.data();
    if (const void* found = std::memchr(data + scanned, '\n', end_ - scanned)) {
      size_t lineFeed = size_t(static_cast<const char*>(found) - data);
      length_ = TextEnd(data, begin_, lineFeed) - begin_;
      next_ = lineFeed + 1;
      break;
    }
    // Kept relative to the line's start, since Fill shifts the line: with begin_ 100 and end_ 160
    // the search resumes at byte 60, not rescanning what was searched.
    scanned = end_ - begin_;
    if (!Fill()) {
      // Bytes left without a line feed form a last line; with none left, the part is at its end.
      if (begin_ == end_) return false;
      length_ = TextEnd(buffer_.data(), begin_, end_) - begin_;
      next_ = end_;
      break;
    }
    scanned += begin_;
  }
  prefix_ = LinePrefix(Line(), length_);
  return true;
}
