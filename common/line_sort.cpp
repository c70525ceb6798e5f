#include "line_sort.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "file_system.h"
#include "large_buffer.h"
#include "line_files.h"
#include "line_order.h"
#include "parallel_line_sort.h"
#include "run_merge.h"
#include "system_info.h"
#include "worker_pool.h"

namespace {

// Each line of a block costs its LineRef twice: the refs and the spare the merge writes into.
constexpr size_t kRefBytesPerLine = 2 * sizeof(LineRef);
// LineRef offsets are 32 bits.
constexpr size_t kMaxBlockBytes = size_t(3) << 30;
constexpr size_t kMinBlockBytes = 256;
constexpr size_t kSampleBytes = size_t(1) << 20;
constexpr size_t kWriteBufferBytes = size_t(8) << 20;
constexpr size_t kMaxFanIn = 64;
// Each run of a merge needs a buffer of about this size at least.
constexpr size_t kMergeBufferBytes = size_t(64) << 10;
// Ranges of a merge per thread, so that uneven ranges even out.
constexpr size_t kRangesPerThread = 4;
// A block is scanned for line ends in pieces of at least this size.
constexpr size_t kScanPiece = size_t(64) << 10;

// Files the sort makes: removed when it ends, whether it succeeds or fails.
class ScratchFiles {
 public:
  explicit ScratchFiles(FileSystem& files) : files_(files) {}
  ~ScratchFiles() {
    for (const std::string& name : names_) {
      try {
        files_.DeleteScratch(name);
      } catch (const TrappedError&) {
        // Already gone, or the failure that brought us here is the one to report.
      }
    }
  }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  std::string Add(std::string name) {
    names_.push_back(name);
    return name;
  }
  void Remove(const std::string& name) {
    files_.DeleteScratch(name);
    Forget(name);
  }
  void Forget(const std::string& name) {
    auto found = std::find(names_.begin(), names_.end(), name);
    if (found != names_.end()) names_.erase(found);
  }

 private:
  FileSystem& files_;
  std::vector<std::string> names_;
};

// A path without its extension; the name alone when bare is set.
std::string StemOf(const std::string& path, bool bare) {
  size_t separator = path.find_last_of("\\/");
  size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  size_t dot = path.find_last_of('.');
  size_t end = dot == std::string::npos || dot < nameStart ? path.size() : dot;
  return path.substr(bare ? nameStart : 0, end - (bare ? nameStart : 0));
}

struct Plan {
  size_t blockBytes;
  size_t maxLines;
};

// How much of the input one block takes: all of it when it fits the budget with its refs,
// otherwise a share of the budget in proportion to the line length seen at its start.
Plan MakePlan(size_t budget, std::uint64_t length, size_t sampleBytes, size_t sampleLines) {
  double lineBytes =
      sampleLines ? double(sampleBytes) / double(sampleLines) : double(sampleBytes) + 1;
  double lines = double(length) / lineBytes + 1;
  Plan plan;
  if (double(length) + 1 + lines * kRefBytesPerLine <= double(budget) &&
      length + 1 <= kMaxBlockBytes) {
    plan.blockBytes = size_t(length) + 1;
  } else {
    plan.blockBytes = size_t(double(budget) * lineBytes / (lineBytes + kRefBytesPerLine));
    plan.blockBytes = std::clamp(plan.blockBytes, kMinBlockBytes, kMaxBlockBytes);
  }
  size_t left = budget > plan.blockBytes ? budget - plan.blockBytes : 0;
  plan.maxLines = std::max<size_t>(2, left / kRefBytesPerLine);
  return plan;
}

// A block of input lines in memory, with the refs to sort them by: read into a buffer of its
// own, or seen in place (the whole input, mapped).
class Block {
 public:
  Block(size_t bytes, size_t maxLines) : data_(bytes), maxLines_(maxLines) {}
  Block(const char* seen, size_t bytes, size_t maxLines)
      : filled(bytes), seen_(seen), maxLines_(maxLines) {}

  // Where bytes are read in (a block of its own only).
  char* Data() { return data_.data(); }
  const char* Base() const { return seen_ ? seen_ : data_.data(); }
  bool Seen() const { return seen_ != nullptr; }
  size_t Capacity() const { return seen_ ? filled : data_.size(); }
  size_t filled = 0;

  void Grow() {
    if (data_.size() >= kMaxBlockBytes) throw TrappedError{ErrorCode::kOutOfMemory};
    LargeBuffer larger(std::min(kMaxBlockBytes, data_.size() * 2));
    std::memcpy(larger.data(), data_.data(), filled);
    data_ = std::move(larger);
  }

  // Finds the lines of the bytes held, up to the most a block takes. Returns their number (0
  // when no line is complete yet) and sets `used` to the bytes they take with their line ends.
  size_t FindLines(bool atEnd, WorkerPool& pool, size_t& used);

  // Sorts the lines found; returns the sorted refs.
  const LineRef* Sort(size_t lines, WorkerPool& pool) {
    return SortLineRefs(Refs(), Spare(), lines, Base(), pool);
  }

  // Moves the bytes after the first `used` to the front.
  void Consume(size_t used) {
    std::memmove(data_.data(), data_.data() + used, filled - used);
    filled -= used;
  }

 private:
  LineRef* Refs() { return reinterpret_cast<LineRef*>(refs_.data()); }
  LineRef* Spare() { return reinterpret_cast<LineRef*>(spare_.data()); }
  void Reserve(size_t lines) {
    if (refs_.size() >= lines * sizeof(LineRef)) return;
    refs_ = LargeBuffer();
    spare_ = LargeBuffer();
    refs_ = LargeBuffer(lines * sizeof(LineRef));
    spare_ = LargeBuffer(lines * sizeof(LineRef));
  }

  LargeBuffer data_;
  const char* seen_ = nullptr;
  LargeBuffer refs_, spare_;
  size_t maxLines_;
};

size_t Block::FindLines(bool atEnd, WorkerPool& pool, size_t& used) {
  const char* data = Base();
  size_t pieces = std::clamp<size_t>(filled / kScanPiece, 1, size_t(pool.Size()));
  std::vector<size_t> lineFeeds(pieces), lastLineFeed(pieces);
  auto bounds = [&](size_t p) { return std::pair(filled * p / pieces, filled * (p + 1) / pieces); };
  pool.Run(pieces, [&](size_t p) {
    auto [begin, end] = bounds(p);
    size_t count = 0, last = std::string::npos;
    for (size_t at = begin; at < end;) {
      const void* found = std::memchr(data + at, '\n', end - at);
      if (!found) break;
      last = size_t(static_cast<const char*>(found) - data);
      ++count;
      at = last + 1;
    }
    lineFeeds[p] = count;
    lastLineFeed[p] = last;
  });

  std::vector<size_t> firstLine(pieces), lineStart(pieces);
  size_t terminated = 0, start = 0;
  for (size_t p = 0; p < pieces; ++p) {
    firstLine[p] = terminated;
    lineStart[p] = start;
    terminated += lineFeeds[p];
    if (lastLineFeed[p] != std::string::npos) start = lastLineFeed[p] + 1;
  }
  bool tail = atEnd && start < filled;
  size_t lines = std::min(terminated + (tail ? 1 : 0), maxLines_);
  if (lines == 0) {
    used = 0;
    return 0;
  }
  Reserve(lines);
  LineRef* refs = Refs();
  pool.Run(pieces, [&](size_t p) {
    size_t at = lineStart[p], end = bounds(p).second;
    for (size_t line = firstLine[p]; line < firstLine[p] + lineFeeds[p] && line < lines; ++line) {
      size_t lineFeed =
          size_t(static_cast<const char*>(std::memchr(data + at, '\n', end - at)) - data);
      size_t length = TextEnd(data, at, lineFeed) - at;
      refs[line] = {LinePrefix(data + at, length), std::uint32_t(at), std::uint32_t(length)};
      at = lineFeed + 1;
    }
  });
  if (tail && lines == terminated + 1) {
    size_t length = TextEnd(data, start, filled) - start;
    refs[terminated] = {LinePrefix(data + start, length), std::uint32_t(start),
                        std::uint32_t(length)};
    used = filled;
  } else {
    const LineRef& last = refs[lines - 1];
    used = size_t(static_cast<const char*>(std::memchr(data + last.offset + last.length, '\n',
                                                       filled - last.offset - last.length)) -
                  data) +
           1;
  }
  return lines;
}

void Sort(FileSystem& files, const std::string& input, const std::string& output,
          const SortOptions& options) {
  int threads = options.threads > 0 ? options.threads : UsableCores();
  size_t budget = std::max<size_t>(options.memoryBudget, 1);
  ScratchFiles scratch(files);
  WorkerPool pool(threads);
  std::string runStem = StemOf(output, true) + ".R";
  std::vector<SortedRun> runs;
  Splitters splitters;
  int runNumber = 0;
  auto newRun = [&] {
    ++runNumber;
    return scratch.Add(runStem + (runNumber < 10 ? "0" : "") + std::to_string(runNumber));
  };
  std::string sorted = scratch.Add(StemOf(output, false) + ".$$$");

  {
    BlockReader in(files, input, pool.Size());
    std::uint64_t length = in.Length();
    std::vector<char> sample(size_t(std::min<std::uint64_t>(length, kSampleBytes)));
    size_t sampleBytes = in.Peek(0, sample.data(), sample.size());
    size_t sampleLines =
        size_t(std::count(sample.begin(), sample.begin() + long(sampleBytes), '\n'));
    Plan plan = MakePlan(budget, length, sampleBytes, sampleLines);
    // An input that fits whole is sorted where it lies, in a view of the file: copying it into
    // a block would touch as much fresh memory as the file is large.
    std::unique_ptr<FileView> view;
    if (plan.blockBytes == length + 1) view = in.View(length);
    Block block =
        view ? Block(reinterpret_cast<const char*>(view->Data()), size_t(length), plan.maxLines)
             : Block(plan.blockBytes, plan.maxLines);
    bool atEnd = view != nullptr;
    size_t writeBytes = std::min(kWriteBufferBytes, plan.blockBytes + plan.blockBytes / 4 + 2);
    std::array<LargeBuffer, 2> writeBuffers = {LargeBuffer(writeBytes), LargeBuffer(writeBytes)};
    for (;;) {
      if (!atEnd && block.filled < block.Capacity()) {
        size_t wanted = block.Capacity() - block.filled;
        size_t got = in.Read(block.Data() + block.filled, wanted, pool);
        block.filled += got;
        atEnd = got < wanted;
      }
      size_t used = 0;
      size_t lines = block.FindLines(atEnd, pool, used);
      if (block.Seen() && used < block.filled) {
        // More lines than the budget's refs: read it in blocks after all.
        block = Block(plan.blockBytes, plan.maxLines);
        view.reset();
        atEnd = false;
        continue;
      }
      if (lines == 0 && !atEnd) {
        // A line longer than the block: make room for it.
        block.Grow();
        continue;
      }
      bool last = atEnd && used == block.filled;
      const LineRef* refs = lines ? block.Sort(lines, pool) : nullptr;
      bool whole = last && runs.empty();
      if (!whole && runs.empty())
        splitters =
            ChooseSplitters(refs, lines, block.Base(), size_t(pool.Size()) * kRangesPerThread - 1);
      std::string target = whole ? sorted : newRun();
      std::unique_ptr<FileHandle> file = files.Open(target, OpenMode::kWrite);
      WriteSortedBlock(*file, refs, lines, block.Base(), pool, writeBuffers);
      file->Close();
      if (!whole) runs.push_back({target, RangeBounds(refs, lines, block.Base(), splitters)});
      if (last) break;
      block.Consume(used);
    }
    in.Close();
  }

  if (!runs.empty()) {
    size_t fanIn = std::clamp<size_t>(budget / kMergeBufferBytes, 2, kMaxFanIn);
    // Merge the oldest runs first until one merge can take the rest.
    while (runs.size() > fanIn) {
      std::vector<SortedRun> group(runs.begin(), runs.begin() + long(fanIn));
      runs.erase(runs.begin(), runs.begin() + long(fanIn));
      runs.push_back(MergeRuns(files, group, newRun(), budget, pool));
      for (const SortedRun& run : group) scratch.Remove(run.name);
    }
    MergeRuns(files, runs, sorted, budget, pool);
    for (const SortedRun& run : runs) scratch.Remove(run.name);
  }
  files.ReplaceScratch(sorted, output);
  scratch.Forget(sorted);
}

}  // namespace

void SortLines(FileSystem& files, const std::string& input, const std::string& output,
               const SortOptions& options) {
  try {
    Sort(files, input, output, options);
  } catch (const std::bad_alloc&) {
    throw TrappedError{ErrorCode::kOutOfMemory};
  }
}
