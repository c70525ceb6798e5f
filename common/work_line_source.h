#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gathered_indexes.h"
#include "sort_entry.h"
#include "work_file_line.h"

// The work-file line of every recipe of the gathered indexes, made from its record where it is
// asked for: the place is the recipe's place across all indexes (GatheredIndexes).
class WorkLineSource : public LineSource {
 public:
  WorkLineSource(const GatheredIndexes& indexes, TitleKey key);

  size_t MaxLine() const override { return maxLine_; }
  std::string_view Line(std::uint32_t place, char* room) const override;
  void Prefetch(std::uint32_t place) const override;

  // The entry of a record's line: the start of its key, blank-padded.
  SortEntry EntryOf(std::string_view title, std::uint32_t place) const;

 private:
  const GatheredIndexes& indexes_;
  TitleKey key_;
  size_t maxLine_;
};
