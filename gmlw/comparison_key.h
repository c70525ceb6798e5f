#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "field_widths.h"

// What the comparison key leaves out.
struct KeyFilter {
  bool ignoreSpecial = false;   // every character but A-Z and 0-9
  bool ignoreNumerics = false;  // the digits 0-9
};

constexpr size_t kComparisonKeyWidth = kTitleWidth;
// What a key is written into: its 60 bytes and a few more that may be changed too.
constexpr size_t kComparisonKeyRoom = 64;

// The key the duplicate search compares: every " and " between blanks, in any letter case,
// folded to " & "; then, when a filter is on, only the kept characters of the upper-cased
// title; the letters a-z upper-cased. Never longer than 60 characters. Writes the key to out
// (room for kComparisonKeyRoom) and returns its length; the bytes after it may be changed too.
size_t ComparisonKey(std::string_view title, KeyFilter filter, char* out);
std::string ComparisonKey(std::string_view title, KeyFilter filter);
