#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "comparison_key.h"
#include "gathered_indexes.h"
#include "large_buffer.h"
#include "sorted_work_lines.h"
#include "text_blocks.h"
#include "title_sort.h"
#include "worker_pool.h"

// The gathered titles as entries, sorted once, from which the lines of the sorted work file are
// made again in order: the work file itself is never written.
class SortedTitles : public SortedWorkLines {
 public:
  SortedTitles(GatheredIndexes& indexes, KeyFilter filter, LargeBuffer entries, size_t count);

  size_t Count() const override { return count_; }
  std::uint64_t TextBytes() const override { return std::uint64_t(count_) * (maxLine_ + 2); }
  std::unique_ptr<TextBlocks> Blocks(WorkerPool& pool, LineForm form) override;
  // The longest work-file line of these databases, without its line end.
  size_t MaxLine() const { return maxLine_; }
  // The work-file line of a place, without its line end; returns its length.
  size_t WriteLine(std::uint32_t place, char* out) const;
  // Brings the record of a place towards the cache for a WriteLine soon after.
  void Prefetch(std::uint32_t place) const;
  void Sort(WorkerPool& pool);
  TitleEntry* Entries() { return reinterpret_cast<TitleEntry*>(entries_.data()); }

 private:
  GatheredIndexes& indexes_;
  KeyFilter filter_;
  LargeBuffer entries_;
  size_t count_;
  size_t maxLine_;
};

// The sorted lines in blocks, made on the pool a window of blocks ahead of the one taken. A block
// holds whole runs of equal starts that the sort left to be ordered by their lines; it orders
// them, and keeps that order in the entries for the next reader.
class SortedTitleBlocks : public TextBlocks {
 public:
  SortedTitleBlocks(SortedTitles& titles, WorkerPool& pool, LineForm form);
  bool Next(std::string_view& text, size_t& lines) override;

 private:
  struct Block {
    std::vector<char> made;  // the lines in the order of the entries
    std::vector<MadeLine> lines;
    std::vector<char> text;
    size_t size = 0;
  };
  void Make(size_t block, Block& out);

  SortedTitles& titles_;
  LineForm form_;
  std::vector<size_t> starts_;  // the first entry of every block, then the count
  size_t next_ = 0;
  std::unique_ptr<OrderedWindow<Block>> window_;
};
