#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gathered_indexes.h"

// The titles of the gathered recipes held in memory, range by range of the gathering, so that a
// recipe's line is made again from its title without reading its record; a range whose lines
// have all been written out is let go.
class HeldTitles {
 public:
  // What a recipe takes here: its title's length and its field, so that the place of every
  // title is known before it is read (a title asked for ahead of its use is then on its way
  // from memory without a read before).
  static constexpr size_t kBytesPerRecipe = 1 + kTitleWidth;

  // The titles of one range of records in the order of its records; a record passed over has
  // an empty one.
  struct Range {
    std::vector<char> text;

    void Clear() { text.clear(); }
    void Add(std::string_view title) {
      size_t at = text.size();
      text.resize(at + kBytesPerRecipe);
      text[at] = char(title.size());
      std::copy(title.begin(), title.end(), text.begin() + long(at) + 1);
    }
  };

  explicit HeldTitles(const GatheredIndexes& indexes)
      : indexes_(indexes), ranges_(indexes.Ranges().size()) {}

  // A range's titles, taken over.
  void Keep(size_t range, Range& titles) { ranges_[range] = std::move(titles); }
  // The titles of the ranges before this one, no longer asked for.
  void LetGoBefore(size_t range) {
    for (; held_ < range; ++held_) ranges_[held_] = Range();
  }
  std::string_view Title(std::uint32_t place) const {
    const char* at = TitleAt(place);
    return {at + 1, size_t(static_cast<unsigned char>(at[0]))};
  }
  // Asks for a title to be brought towards the cache.
  void Prefetch(std::uint32_t place) const {
    const char* at = TitleAt(place);
    __builtin_prefetch(at);
    __builtin_prefetch(at + kTitleWidth);
  }

 private:
  const char* TitleAt(std::uint32_t place) const {
    auto [r, i] = indexes_.RangeOf(place);
    return ranges_[r].text.data() + i * kBytesPerRecipe;
  }

  const GatheredIndexes& indexes_;
  std::vector<Range> ranges_;
  size_t held_ = 0;  // the first range whose titles are held
};
