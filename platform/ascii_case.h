#pragma once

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
