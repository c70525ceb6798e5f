#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "line_sort.h"
#include "sort_entry.h"
#include "worker_pool.h"

// Lines held as strings for the sort, each entry's place its index.
class StringLines : public LineSource {
 public:
  explicit StringLines(std::vector<std::string> lines) : lines_(std::move(lines)) {
    for (const std::string& line : lines_) maxLine_ = std::max(maxLine_, line.size());
  }
  size_t MaxLine() const override { return maxLine_; }
  std::string_view Line(std::uint32_t place, char*) const override { return lines_[place]; }
  const std::vector<std::string>& Lines() const { return lines_; }

  // The lines sorted, held in memory or in TMP001.SRT of files as `into` says.
  std::unique_ptr<SortedLines> Sorted(FileSystem& files, WorkerPool& pool,
                                      SortedInto into = SortedInto::kMemoryWhereTheyFit,
                                      size_t budget = size_t(64) << 20) const {
    LineSort sort(files, pool, *this, lines_.size(), budget, "TMP001.SRT");
    std::vector<SortEntry> entries;
    for (size_t i = 0; i < lines_.size(); ++i) {
      entries.push_back(SortEntryOf(lines_[i].data(), lines_[i].size(), std::uint32_t(i)));
      // Added in pieces, as a gathering adds them.
      if (entries.size() == 1000 || i + 1 == lines_.size()) {
        sort.Add(entries.data(), entries.size());
        entries.clear();
      }
    }
    return sort.Finish(into);
  }

 private:
  std::vector<std::string> lines_;
  size_t maxLine_ = 1;
};
