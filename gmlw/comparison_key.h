#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the comparison key leaves out.
struct KeyFilter {
  bool ignoreSpecial = false;   // every character but A-Z and 0-9
  bool ignoreNumerics = false;  // the digits 0-9
};

constexpr size_t kComparisonKeyWidth = 60;

// The key the duplicate search compares: every " and " between blanks, in any letter case,
// folded to " & "; then, when a filter is on, only the kept characters of the upper-cased
// title; the letters a-z upper-cased. Never longer than 60 characters. Writes the key to out
// (room for 60) and returns its length; the byte just after the key may be changed too.
size_t ComparisonKey(std::string_view title, KeyFilter filter, char* out);
std::string ComparisonKey(std::string_view title, KeyFilter filter);
