#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "worker_pool.h"

// The sort form of one database held in memory instead of a work file: for each recipe the
// title columns of its line (its cleaned title, blank-padded) and a compact entry to sort by,
// the line's first twelve bytes and the record number. Sorted, the recipes stand exactly in the
// order of their sort-form lines sorted as text: by the upper-case title, then the title as it
// is, then the text of the record number.
class TitleOrder {
 public:
  // What one recipe takes here, for the choice between this and a work file.
  static constexpr size_t kBytesPerRecipe = 2 * 16 + 60;

  // Room for the recipes of records 2 to n, in record order until sorted. The memory is kept
  // for the next database, and grows only for a larger one.
  void Reset(std::uint64_t n);
  // Sets record r's title from its cleaned title; threads may set records of their own at once.
  void Set(std::uint64_t r, std::string_view cleanedTitle);
  // Sorts on every thread of the pool.
  void Sort(WorkerPool& pool);

  std::uint64_t Size() const { return size_; }
  // The record number of the k-th recipe (k from 0).
  std::uint64_t Record(std::uint64_t k) const { return entries_[size_t(k)].record; }
  // Record r's title columns, 60 bytes.
  std::string_view Title(std::uint64_t r) const;

 private:
  struct Entry {
    std::uint64_t key;   // columns 1-8, big-endian
    std::uint32_t more;  // columns 9-12, the same way
    std::uint32_t record;
  };
  struct Before;

  std::uint64_t size_ = 0, room_ = 0;
  std::unique_ptr<Entry[]> entries_, spare_;
  std::unique_ptr<char[]> titles_;  // record 2 first
};
