#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gathered_indexes.h"
#include "held_titles.h"
#include "sort_entry.h"
#include "work_file_line.h"

// The work-file line of every recipe of the gathered indexes, made where it is asked for from its
// title, held or read from its record: the place is the recipe's place across all indexes
// (GatheredIndexes).
class WorkLineSource : public LineSource {
 public:
  // titles: where the titles are held, if they are.
  WorkLineSource(const GatheredIndexes& indexes, TitleKey key, const HeldTitles* titles);

  size_t MaxLine() const override { return maxLine_; }
  std::string_view Line(std::uint32_t place, char* room) const override;
  void Prefetch(std::uint32_t place) const override;

  // The entry of a record's line: the start of its key, blank-padded.
  SortEntry EntryOf(std::string_view title, std::uint32_t place) const;

 private:
  const GatheredIndexes& indexes_;
  TitleKey key_;
  const HeldTitles* titles_;
  size_t maxLine_;
};
