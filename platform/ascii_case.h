#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Letter case as the programs know it: only a to z and A to Z have one; every other byte, the
// code page's accented letters included, stays as it is.

// Without a branch, so that a loop over many bytes can work on several at once.
constexpr char UpperAscii(char c) {
  return char(c - (static_cast<unsigned char>(c - 'a') < 26 ? 'a' - 'A' : 0));
}
constexpr char LowerAscii(char c) {
  return char(c + (static_cast<unsigned char>(c - 'A') < 26 ? 'a' - 'A' : 0));
}
constexpr bool IsLowerAscii(char c) {
  return c >= 'a' && c <= 'z';
}

// UpperAscii of eight bytes at once, held in a word in any byte order: a byte from a to z loses
// 0x20, every other byte, those of 0x80 and above included, stays.
constexpr std::uint64_t UpperAsciiWord(std::uint64_t x) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
  std::uint64_t low7 = x & ~kHigh;
  std::uint64_t aboveZ = low7 + kOnes * (0x7F - 'z');  // top bit set above z
  std::uint64_t fromA = low7 + kOnes * (0x80 - 'a');   // top bit set from a on
  std::uint64_t lower = (fromA ^ aboveZ) & ~x & kHigh;
  return x - (lower >> 2);
}

inline std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}
inline std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}
