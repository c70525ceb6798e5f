#include "work_file_gathering.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "finder_options.h"
#include "frames.h"
#include "program.h"
#include "progress_panel.h"
#include "recipe_files.h"
#include "system_info.h"
#include "work_file.h"
#include "work_line_writer.h"

namespace {

constexpr int kGatheringSection = 3100;
constexpr int kSortSection = 3200;
constexpr std::uint64_t kRecordsPerBlock = 2048;
// The record bytes the gathering looks at: title, categories and the deletion mark.
constexpr size_t kRecordBytesUsed = 123;

struct Database {
  std::string folder;
  int row = 0;
  std::unique_ptr<FileHandle> index;
  std::uint64_t recordCount = 0;
  int openError = 0;
};

// Records first to last (positions in INDEX.MME) of one database.
struct Block {
  size_t database;
  std::uint64_t first, last;
};

struct BlockLines {
  // Kept at its largest size between blocks: growing a buffer fills it, which costs as much as
  // the lines themselves.
  std::vector<char> buffer;
  size_t size = 0;
  long long count = 0;
  std::uint64_t lastGathered = 0;  // the position of the last record gathered, 0 for none
  int error = 0;
  bool done = false;
};

struct GatherRule {
  KeyFilter filter;
  bool includeFlagged;
};

// Turns blocks of records into work-file lines on every usable core and hands them out in
// block order. Only a window of blocks ahead of the one being written is formatted, so memory
// stays small whatever the number of recipes.
class BlockFormatter {
 public:
  BlockFormatter(const std::vector<Database>& databases, std::vector<Block> blocks, GatherRule rule)
      : databases_(databases), blocks_(std::move(blocks)), rule_(rule) {
    size_t threads = size_t(UsableCores());
    if (threads > blocks_.size()) threads = blocks_.size();
    if (threads <= 1) {
      slots_.resize(1);
      return;
    }
    slots_.resize(threads * 3);
    for (size_t i = 0; i < threads; ++i) {
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;  // fewer threads, or none: then the blocks are formatted as they are taken
      }
    }
  }

  ~BlockFormatter() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    space_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  BlockFormatter(const BlockFormatter&) = delete;
  BlockFormatter& operator=(const BlockFormatter&) = delete;

  // The lines of block b; blocks are taken in order, each released before the next.
  BlockLines& Take(size_t b) {
    BlockLines& slot = slots_[b % slots_.size()];
    if (workers_.empty()) {
      FormatSafely(blocks_[b], slot, buffer_);
      return slot;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [&] { return slot.done; });
    return slot;
  }

  void Release(size_t b) {
    if (workers_.empty()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slots_[b % slots_.size()].done = false;
      released_ = b + 1;
    }
    // One slot came free, for one more block: waking every worker would only have them queue
    // for the lock.
    space_.notify_one();
  }

 private:
  void Work() {
    std::vector<char> buffer;
    for (;;) {
      size_t b;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        space_.wait(lock, [&] {
          return stopping_ || next_ >= blocks_.size() || next_ < released_ + slots_.size();
        });
        if (stopping_ || next_ >= blocks_.size()) return;
        b = next_++;
      }
      BlockLines& slot = slots_[b % slots_.size()];
      FormatSafely(blocks_[b], slot, buffer);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        slot.done = true;
      }
      ready_.notify_one();
    }
  }

  void FormatSafely(const Block& block, BlockLines& out, std::vector<char>& buffer) {
    out.size = 0;
    out.count = 0;
    out.lastGathered = 0;
    out.error = 0;
    try {
      Format(block, out, buffer);
    } catch (const TrappedError& error) {
      out.error = error.code;
    } catch (const std::bad_alloc&) {
      out.error = 7;
    }
  }

  void Format(const Block& block, BlockLines& out, std::vector<char>& buffer) const {
    const Database& db = databases_[block.database];
    std::uint64_t records = block.last - block.first + 1;
    size_t bytes = size_t(records) * kIndexRecordSize;
    if (buffer.size() < bytes) buffer.resize(bytes);
    // The index is shared by the threads; each reads its own part of it.
    size_t got = db.index->ReadAt((block.first - 1) * kIndexRecordSize, buffer.data(), bytes);
    // Bytes past the end of a file that shrank meanwhile read as zero, as in a record read.
    std::memset(buffer.data() + got, 0, bytes - got);
    size_t room = size_t(records) * WorkLineMaxSize(db.folder.size());
    if (out.buffer.size() < room) out.buffer.resize(room);
    char* end = out.buffer.data();
    IndexRecord record;
    for (std::uint64_t i = 0; i < records; ++i) {
      std::memcpy(record.bytes.data(), buffer.data() + i * kIndexRecordSize, kRecordBytesUsed);
      if (record.IsFlaggedForDeletion() && !rule_.includeFlagged) continue;
      std::uint64_t k = block.first + i;
      end = WriteWorkLine(end, record.RecipeTitle(), rule_.filter, RecipeNumber(k), db.folder);
      ++out.count;
      out.lastGathered = k;
    }
    out.size = size_t(end - out.buffer.data());
  }

  const std::vector<Database>& databases_;
  const std::vector<Block> blocks_;
  const GatherRule rule_;
  std::vector<BlockLines> slots_;
  std::vector<char> buffer_;
  std::mutex mutex_;
  std::condition_variable ready_, space_;
  size_t next_ = 0, released_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

ProgressLayout GatheringLayout() {
  ProgressLayout layout;
  layout.activity = "Building work file from Database File ##:";
  layout.counterLabel = "Titles gathered to process:              ";
  return layout;
}

}  // namespace

long long GatherWorkFile(Program& program, const FinderOptions& options) {
  SectionScope scope(program, kGatheringSection);
  PlainFrame(program);
  ResetWorkFile(program);
  long long gathered = 0;

  std::vector<Database> databases;
  VisitDatabases(program.files, program.state.pathGrid, [&](const std::string& folder, int, int row) {
    databases.push_back({folder, row, nullptr, 0, 0});
  });
  // The indexes are opened up front so that all of them can be read at once; an index that
  // cannot be opened ends the run when its turn comes, after the ones before it are done.
  std::vector<Block> blocks;
  for (size_t d = 0; d < databases.size(); ++d) {
    Database& db = databases[d];
    try {
      db.index = program.files.Open(db.folder + "INDEX.MME", OpenMode::kRead);
      db.recordCount = db.index->Length() / kIndexRecordSize;
    } catch (const TrappedError& error) {
      db.openError = error.code;
      databases.resize(d + 1);
      break;
    }
    for (std::uint64_t first = 2; first <= db.recordCount; first += kRecordsPerBlock) {
      std::uint64_t last = first + kRecordsPerBlock - 1;
      blocks.push_back({d, first, last < db.recordCount ? last : db.recordCount});
    }
  }

  BlockFormatter formatter(
      databases, blocks,
      {{options.IgnoreSpecial(), options.IgnoreNumerics()}, options.IncludeFlagged()});
  ProgressPanel panel(program, GatheringLayout());
  std::unique_ptr<FileHandle> workFile;
  size_t b = 0;
  for (size_t d = 0; d < databases.size(); ++d) {
    Database& db = databases[d];
    panel.ShowDatabase(db.folder, db.row);
    if (db.openError) throw TrappedError{db.openError};
    if (!workFile) workFile = program.files.Open(kWorkFileName, OpenMode::kAppend);
    panel.ShowLabels();
    for (; b < blocks.size() && blocks[b].database == d; ++b) {
      BlockLines& lines = formatter.Take(b);
      if (lines.error) throw TrappedError{lines.error};
      if (lines.count > 0) {
        workFile->Append(lines.buffer.data(), lines.size);
        gathered += lines.count;
        panel.Update(gathered, double(lines.lastGathered) / double(db.recordCount) * 100);
      }
      formatter.Release(b);
    }
    db.index->Close();
  }
  if (workFile) workFile->Close();
  return gathered;
}

long long BuildSortedWorkFile(Program& program, const FinderOptions& options) {
  long long workFileTitleCount = GatherWorkFile(program, options);
  SectionScope scope(program, kSortSection);
  SortStep(program, workFileTitleCount);
  return workFileTitleCount;
}
