#include "line_sort.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "file_system.h"
#include "sorted_file.h"
#include "worker_pool.h"

namespace {

// The fewest lines of a spilled run, however small the budget.
constexpr size_t kLeastRunLines = 4096;
constexpr size_t kMaxFanIn = 64;
// Each run of a merge needs a buffer of about this size at least.
constexpr size_t kMergeBufferBytes = size_t(64) << 10;
// Ranges of a merge per thread, so that uneven ranges even out.
constexpr size_t kRangesPerThread = 4;

// A path without its extension.
std::string StemOf(const std::string& path) {
  size_t separator = path.find_last_of("\\/");
  size_t dot = path.find_last_of('.');
  return dot == std::string::npos || (separator != std::string::npos && dot < separator)
             ? path
             : path.substr(0, dot);
}

}  // namespace

LineSort::LineSort(FileSystem& files, WorkerPool& pool, const LineSource& source,
                   std::uint64_t lines, size_t memoryBudget, std::string output,
                   std::unique_ptr<SortedLines> earlier)
    : files_(files),
      pool_(pool),
      source_(source),
      budget_(memoryBudget),
      output_(std::move(output)) {
  if (lines > UINT32_MAX) throw TrappedError{ErrorCode::kOutOfMemory};
  size_t room = budget_ / kBytesPerLine;
  // Held whole, a line costs its entry and is made again where it is read: the least memory
  // touched and no disk. Only lines whose entries do not fit the budget go to the disk, in sorted
  // runs of what fits, merged from there.
  size_t capacity = lines <= room ? size_t(lines) : std::max(room, kLeastRunLines);
  auto* kept = dynamic_cast<HeldLines*>(earlier.get());
  if (kept && kept->Capacity() >= capacity && &kept->Source() == &source) {
    held_.reset(kept);
    earlier.release();
    held_->Clear();
    return;
  }
  earlier.reset();
  try {
    held_ = std::make_unique<HeldLines>(capacity, source);
  } catch (const std::bad_alloc&) {
    throw TrappedError{ErrorCode::kOutOfMemory};
  }
}

LineSort::~LineSort() {
  for (const std::string& name : scratch_) {
    try {
      files_.DeleteScratch(name);
    } catch (const TrappedError&) {
      // Already gone, or the failure that brought us here is the one to report.
    }
  }
}

std::string LineSort::NewRunName() {
  ++runNumber_;
  std::string name =
      StemOf(output_) + ".R" + (runNumber_ < 10 ? "0" : "") + std::to_string(runNumber_);
  scratch_.push_back(name);
  return name;
}

void LineSort::Add(const SortEntry* entries, size_t count) {
  try {
    AddEntries(entries, count);
  } catch (const std::bad_alloc&) {
    throw TrappedError{ErrorCode::kOutOfMemory};
  }
}

std::unique_ptr<SortedLines> LineSort::Finish(SortedInto into) {
  try {
    return FinishSort(into);
  } catch (const std::bad_alloc&) {
    throw TrappedError{ErrorCode::kOutOfMemory};
  }
}

void LineSort::AddEntries(const SortEntry* entries, size_t count) {
  while (count > 0) {
    if (held_->Count() == held_->Capacity()) Spill();
    size_t part = std::min(count, held_->Capacity() - size_t(held_->Count()));
    held_->Add(entries, part);
    entries += part;
    count -= part;
    count_ += part;
  }
}

void LineSort::Spill() {
  held_->Sort(pool_);
  size_t lines = size_t(held_->Count());
  if (runs_.empty() && lines > 0) {
    // The merge's ranges are cut at lines of the first run, taken at even steps.
    size_t wanted = std::min(size_t(pool_.Size()) * kRangesPerThread - 1, lines - 1);
    std::vector<char> room(source_.MaxLine());
    for (size_t i = 1; i <= wanted; ++i)
      splitters_.emplace_back(
          source_.Line(held_->Entries()[lines * i / (wanted + 1)].place, room.data()));
  }
  SortedRun run{NewRunName(), {0}};
  std::unique_ptr<FileHandle> file = files_.Open(run.name, OpenMode::kWrite);
  std::unique_ptr<TextBlocks> blocks = held_->Blocks(pool_, LineForm::kAsSorted);
  std::uint64_t offset = 0;
  size_t next = 0;
  std::string_view text;
  size_t blockLines = 0;
  while (blocks->Next(text, blockLines)) {
    // Where each range starts: at the first line that is not before its splitter.
    for (std::string_view rest = text; !rest.empty();) {
      size_t length = rest.find('\n') - 1;
      std::string_view line = rest.substr(0, length);
      while (next < splitters_.size() && !(line < std::string_view(splitters_[next]))) {
        run.bounds.push_back(offset);
        ++next;
      }
      offset += length + 2;
      rest.remove_prefix(length + 2);
    }
    file->Append(text.data(), text.size());
  }
  for (; next < splitters_.size(); ++next) run.bounds.push_back(offset);
  run.bounds.push_back(offset);
  file->Close();
  runs_.push_back(std::move(run));
  held_->Clear();
  if (spilled_) spilled_();
}

std::unique_ptr<SortedLines> LineSort::FinishSort(SortedInto into) {
  if (runs_.empty() && into == SortedInto::kMemoryWhereTheyFit) {
    // The lines are never read from the output: one left by an earlier run goes (a link
    // itself, not what it names).
    if (files_.IdentityOf(output_)) files_.DeleteScratch(output_);
    held_->Sort(pool_);
    return std::move(held_);
  }
  if (held_->Count() > 0 || runs_.empty()) Spill();
  held_.reset();
  size_t fanIn = std::clamp<size_t>(budget_ / kMergeBufferBytes, 2, kMaxFanIn);
  auto remove = [&](const std::vector<SortedRun>& runs) {
    for (const SortedRun& run : runs) {
      files_.DeleteScratch(run.name);
      scratch_.erase(std::find(scratch_.begin(), scratch_.end(), run.name));
    }
  };
  // The oldest runs first, until one merge can take the rest.
  while (runs_.size() > fanIn) {
    std::vector<SortedRun> group(runs_.begin(), runs_.begin() + long(fanIn));
    runs_.erase(runs_.begin(), runs_.begin() + long(fanIn));
    runs_.push_back(MergeRuns(files_, group, NewRunName(), budget_, pool_));
    remove(group);
  }
  // A single run is the output as it stands.
  std::string merged = runs_.front().name;
  if (runs_.size() > 1) {
    merged = StemOf(output_) + ".$$$";
    scratch_.push_back(merged);
    MergeRuns(files_, runs_, merged, budget_, pool_);
    remove(runs_);
  }
  files_.ReplaceScratch(merged, output_);
  scratch_.clear();
  return std::make_unique<SortedFile>(files_, output_, count_);
}
