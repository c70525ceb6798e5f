#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gathered_indexes.h"

// The titles of the gathered recipes held in memory, range by range of the gathering, so that a
// recipe's line is made again from its title without reading its record.
class HeldTitles {
 public:
  // What a recipe may take here at most: its title and where it ends.
  static constexpr size_t kMostBytesPerRecipe = kTitleWidth + sizeof(std::uint32_t);

  // The titles of one range of records, one after another; a record passed over has an empty
  // one.
  struct Range {
    std::vector<char> text;
    std::vector<std::uint32_t> ends;  // where the title of the range's i-th record ends

    void Clear() {
      text.clear();
      ends.clear();
    }
    void Add(std::string_view title) {
      text.insert(text.end(), title.begin(), title.end());
      ends.push_back(std::uint32_t(text.size()));
    }
  };

  explicit HeldTitles(const GatheredIndexes& indexes)
      : indexes_(indexes), ranges_(indexes.Ranges().size()) {}

  // A range's titles, taken over.
  void Keep(size_t range, Range& titles) { ranges_[range] = std::move(titles); }
  std::string_view Title(std::uint32_t place) const {
    auto [r, i] = indexes_.RangeOf(place);
    const Range& range = ranges_[r];
    std::uint32_t begin = i > 0 ? range.ends[i - 1] : 0;
    return {range.text.data() + begin, range.ends[i] - begin};
  }

 private:
  const GatheredIndexes& indexes_;
  std::vector<Range> ranges_;
};
