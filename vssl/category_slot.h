#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "ascii_case.h"
#include "field_widths.h"

// A category name as the zapper compares it: exactly 11 bytes, padded on the right with blanks.
using CategorySlot = std::array<char, kCategoryWidth>;

// The text padded with blanks (or cut) to 11 bytes.
inline CategorySlot MakeSlot(std::string_view text) {
  CategorySlot slot;
  slot.fill(' ');
  if (!text.empty())
    std::memcpy(slot.data(), text.data(),
                text.size() < kCategoryWidth ? text.size() : kCategoryWidth);
  return slot;
}

inline CategorySlot BlankSlot() {
  return MakeSlot({});
}

inline bool IsBlank(const CategorySlot& slot) {
  return slot == BlankSlot();
}

inline std::string_view SlotText(const CategorySlot& slot) {
  return {slot.data(), slot.size()};
}

// Only the letters a to z change.
inline CategorySlot UpperSlot(CategorySlot slot) {
  for (char& c : slot) c = UpperAscii(c);
  return slot;
}

// The 11 bytes as two overlapping 8-byte words (bytes 0 to 7 and 3 to 10): two plain loads.
inline std::uint64_t SlotWordLow(const CategorySlot& slot) {
  std::uint64_t w;
  std::memcpy(&w, slot.data(), 8);
  return w;
}
inline std::uint64_t SlotWordHigh(const CategorySlot& slot) {
  std::uint64_t w;
  std::memcpy(&w, slot.data() + 3, 8);
  return w;
}

inline bool SlotEquals(const CategorySlot& a, const CategorySlot& b) {
  return ((SlotWordLow(a) ^ SlotWordLow(b)) | (SlotWordHigh(a) ^ SlotWordHigh(b))) == 0;
}

inline std::uint64_t SlotHash(const CategorySlot& slot) {
  std::uint64_t h =
      SlotWordLow(slot) * 0x9E3779B97F4A7C15ull ^ (SlotWordHigh(slot) + 0x632BE59BD9B4E019ull);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}
