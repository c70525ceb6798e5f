#include "work_file_gathering.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "finder_options.h"
#include "frames.h"
#include "program.h"
#include "progress_panel.h"
#include "recipe_files.h"
#include "record_pieces.h"
#include "system_info.h"
#include "work_file.h"
#include "work_line_writer.h"
#include "worker_pool.h"

namespace {

constexpr int kGatheringSection = 3100;
constexpr int kSortSection = 3200;
constexpr std::uint64_t kRecordsPerBlock = 2048;
// The record bytes the gathering looks at: title, categories and the deletion mark.
constexpr size_t kRecordBytesUsed = IndexRecord::kFieldsEnd;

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
};

struct GatherRule {
  KeyFilter filter;
  bool includeFlagged;
};

// The work-file lines of one block of records.
void FormatBlock(const Database& db, const Block& block, const GatherRule& rule, BlockLines& out) {
  out.size = 0;
  out.count = 0;
  out.lastGathered = 0;
  std::uint64_t records = block.last - block.first + 1;
  size_t room = size_t(records) * WorkLineMaxSize(db.folder.size());
  if (out.buffer.size() < room) out.buffer.resize(room);
  char* end = out.buffer.data();
  ForEachRecord(*db.index, block.first, block.last, kRecordBytesUsed,
                [&](std::uint64_t k, const IndexRecord& record) {
                  if (record.IsFlaggedForDeletion() && !rule.includeFlagged) return;
                  end = WriteWorkLine(end, record.RecipeTitle(), rule.filter, RecipeNumber(k),
                                      db.folder);
                  ++out.count;
                  out.lastGathered = k;
                });
  out.size = size_t(end - out.buffer.data());
}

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
  VisitDatabases(program.files, program.state.pathGrid,
                 [&](const std::string& folder, int, int row) {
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

  // Blocks are turned into lines on every core, a window of them ahead of the one written.
  GatherRule rule{{options.IgnoreSpecial(), options.IgnoreNumerics()}, options.IncludeFlagged()};
  WorkerPool pool(UsableCores());
  OrderedWindow<BlockLines> formatted(
      pool, blocks.size(), size_t(pool.Size()) * 3, [&](size_t b, BlockLines& lines) {
        FormatBlock(databases[blocks[b].database], blocks[b], rule, lines);
      });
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
      BlockLines& lines = formatted.Take(b);
      if (lines.count > 0) {
        workFile->Append(lines.buffer.data(), lines.size);
        gathered += lines.count;
        panel.Update(gathered, double(lines.lastGathered) / double(db.recordCount) * 100);
      }
      formatted.Release(b);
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
