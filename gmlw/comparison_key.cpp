#include "comparison_key.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "ascii_case.h"

namespace {

// This runs for every recipe: the letters are upper-cased without a branch (UpperAscii), so the
// loop can work on many bytes at once, and the filter is a table.
using KeptTable = std::array<unsigned char, 256>;

constexpr KeptTable MakeKeptTable(bool ignoreSpecial, bool ignoreNumerics) {
  KeptTable kept{};
  for (int c = 0; c < 256; ++c) {
    bool letter = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
    kept[size_t(c)] = letter || (digit ? !ignoreNumerics : !ignoreSpecial) ? 1 : 0;
  }
  return kept;
}

constexpr KeptTable kKeptWithoutSpecial = MakeKeptTable(true, false);
constexpr KeptTable kKeptWithoutNumerics = MakeKeptTable(false, true);
constexpr KeptTable kKeptLettersOnly = MakeKeptTable(true, true);

// " and " in any letter case; "x | 0x20" is "a" only for "A" and "a", and so on.
bool IsFoldedAnd(const char* p) {
  return (p[0] == ' ') & (p[4] == ' ') & ((p[1] | 0x20) == 'a') & ((p[2] | 0x20) == 'n') &
         ((p[3] | 0x20) == 'd');
}

// The bytes of x that are blanks have their top bit set (and perhaps a byte above one that is).
std::uint64_t BlankBytes(std::uint64_t x) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ULL, kOnes = 0x0101010101010101ULL,
                          kTops = 0x8080808080808080ULL;
  std::uint64_t y = x ^ kBlanks;
  return (y - kOnes) & ~y & kTops;
}

// Most titles hold no " and ": eight positions at a time are passed over unless one of them
// has a blank both at it and four after it. t has 8 readable bytes after its n.
bool HoldsFoldedAnd(const char* t, size_t n) {
  for (size_t i = 0; i + 5 <= n; i += 8) {
    std::uint64_t here, after;
    std::memcpy(&here, t + i, 8);
    std::memcpy(&after, t + i + 4, 8);
    if ((BlankBytes(here) & BlankBytes(after)) == 0) continue;
    for (size_t j = i; j < i + 8 && j + 5 <= n; ++j)
      if (IsFoldedAnd(t + j)) return true;
  }
  return false;
}

}  // namespace

size_t ComparisonKey(std::string_view title, KeyFilter filter, char* out) {
  char t[kComparisonKeyWidth + 12] = {};
  size_t n = title.size() < kComparisonKeyWidth ? title.size() : kComparisonKeyWidth;
  std::memcpy(t, title.data(), n);
  // A fold leaves the text before it unchanged and cannot make a new " and " there, so the
  // search for the next one goes on just after it.
  bool folding = HoldsFoldedAnd(t, n);
  for (size_t i = 0; folding && i + 5 <= n; ++i) {
    if (!IsFoldedAnd(t + i)) continue;
    t[i + 1] = '&';
    std::memmove(t + i + 2, t + i + 4, n - (i + 4));
    n -= 2;
  }
  if (!filter.ignoreSpecial && !filter.ignoreNumerics) {
    for (size_t i = 0; i < n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, t + i, 8);
      word = UpperAsciiWord(word);
      std::memcpy(out + i, &word, 8);
    }
    return n;
  }
  const KeptTable& kept = !filter.ignoreNumerics ? kKeptWithoutSpecial
                          : filter.ignoreSpecial ? kKeptLettersOnly
                                                 : kKeptWithoutNumerics;
  size_t length = 0;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(UpperAscii(t[i]));
    out[length] = char(c);
    length += kept[c];
  }
  return length;
}

std::string ComparisonKey(std::string_view title, KeyFilter filter) {
  char key[kComparisonKeyRoom];
  return std::string(key, ComparisonKey(title, filter, key));
}
