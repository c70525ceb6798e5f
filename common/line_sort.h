#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "held_lines.h"
#include "run_merge.h"
#include "sort_entry.h"
#include "sorted_lines.h"

class FileSystem;
class WorkerPool;

// Where a sort hands its lines over: held in memory where they fit, or always in the output.
enum class SortedInto { kMemoryWhereTheyFit, kOutput };

// The one sort of the programs' lines: in ascending order of their bytes, a shorter line before a
// longer one that begins with it. The lines come as entries (sort_entry.h) whose text the source
// makes again where the starts tie; a source's line holds no CR or LF. The entries of all lines
// are held in memory and sorted there while they fit the budget (the lines the threads make
// meanwhile, some MiB, come on top); beyond it, the entries are
// sorted a budget's worth at a time, each part written out as a sorted run (output's name with
// ".R01", ".R02"...) and the runs merged into the output (written as ".$$$" and renamed when
// complete). Run files left by a failure are removed when the sort goes. Every failure throws
// TrappedError (running out of memory: ErrorCode::kOutOfMemory).
class LineSort {
 public:
  // What a line held in memory takes: its entry and what it shares with the line before.
  static constexpr size_t kBytesPerLine = sizeof(SortEntry) + 1;

  // At most `lines` lines of the source. `earlier`: the lines of an earlier sort of the same
  // source, whose memory is used again where they were held and it is large enough (fresh
  // memory costs more to fill than the sort).
  LineSort(FileSystem& files, WorkerPool& pool, const LineSource& source, std::uint64_t lines,
           size_t memoryBudget, std::string output, std::unique_ptr<SortedLines> earlier = nullptr);
  ~LineSort();
  LineSort(const LineSort&) = delete;
  LineSort& operator=(const LineSort&) = delete;

  // Adds the entries of lines in any order, from one thread; a part may be spilled meanwhile.
  void Add(const SortEntry* entries, size_t count);
  // Called after each part is spilled, when the lines of every entry added so far are written
  // out: what the source keeps for them may go.
  void AfterSpill(std::function<void()> spilled) { spilled_ = std::move(spilled); }
  // Sorts what was added and hands the lines over in order, held in memory or merged into the
  // output. Called once.
  std::unique_ptr<SortedLines> Finish(SortedInto into = SortedInto::kMemoryWhereTheyFit);

 private:
  void AddEntries(const SortEntry* entries, size_t count);
  std::unique_ptr<SortedLines> FinishSort(SortedInto into);
  void Spill();
  std::string NewRunName();

  FileSystem& files_;
  WorkerPool& pool_;
  const LineSource& source_;
  size_t budget_;
  std::string output_;
  std::unique_ptr<HeldLines> held_;
  std::uint64_t count_ = 0;
  Splitters splitters_;
  std::vector<SortedRun> runs_;
  std::vector<std::string> scratch_;  // files made and not yet removed or handed over
  int runNumber_ = 0;
  std::function<void()> spilled_;
};
