#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FileSystem;
class WorkerPool;

// Lines that cut the merge into ranges, taken from the first run at even steps: range p holds
// the lines from splitter p - 1 (included) to splitter p (excluded).
using Splitters = std::vector<std::string>;

// A sorted run file and, for every range, the offset of its first line; the last entry is the
// file's length.
struct SortedRun {
  std::string name;
  std::vector<std::uint64_t> bounds;
};

// Merges the runs into the file target, the ranges at once on the pool's threads, each range
// written at its place. Returns the merged run. The runs stay in place.
SortedRun MergeRuns(FileSystem& files, const std::vector<SortedRun>& runs,
                    const std::string& target, size_t memoryBudget, WorkerPool& pool);
