#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "line_sort.h"
#include "sort_entry.h"
#include "sorted_lines.h"
#include "work_file_line.h"

// The sort form of one database held in memory instead of a work file: for each recipe the
// title columns of its line (its cleaned title, blank-padded), from which its sort-form line is
// made where the sort needs it. Sorted, the recipes stand exactly in the order of their
// sort-form lines sorted as text: by the upper-case title, then the title as it is, then the
// text of the record number.
class TitleOrder : public LineSource {
 public:
  // What one recipe takes here and in the sort, for the choice between this and cleaning the
  // titles again wherever their lines are made.
  static constexpr size_t kBytesPerRecipe = kWorkTitleWidth + LineSort::kBytesPerLine;

  // Room for the recipes of records 2 to n. The memory is kept for the next database, and grows
  // only for a larger one.
  void Reset(std::uint64_t n);
  // Sets record r's title from its cleaned title and returns its entry for the sort; threads may
  // set records of their own at once.
  SortEntry Set(std::uint64_t r, std::string_view cleanedTitle);
  // The order the sort made of these recipes, its lines held in memory; taken back for the
  // sort of the next database, whose memory it then is.
  void Keep(std::unique_ptr<SortedLines> sorted) { sorted_ = std::move(sorted); }
  std::unique_ptr<SortedLines> TakeBack() { return std::move(sorted_); }

  size_t MaxLine() const override;
  // The sort-form line of record `place`.
  std::string_view Line(std::uint32_t place, char* room) const override;

  std::uint64_t Size() const { return size_; }
  // The record number of the k-th recipe (k from 0).
  std::uint64_t Record(std::uint64_t k) const { return sorted_->Entries()[size_t(k)].place; }
  // Record r's title columns, 60 bytes.
  std::string_view Title(std::uint64_t r) const;

 private:
  std::uint64_t size_ = 0, room_ = 0;
  std::unique_ptr<char[]> titles_;  // record 2 first
  std::unique_ptr<SortedLines> sorted_;
};
