#include "comparison_key.h"

#include <cstring>

namespace {

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool IsFoldedAnd(const char* p) {
  return p[0] == ' ' && Upper(p[1]) == 'A' && Upper(p[2]) == 'N' && Upper(p[3]) == 'D' &&
         p[4] == ' ';
}

bool Kept(char c, KeyFilter filter) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return !filter.ignoreNumerics;
  return !filter.ignoreSpecial;
}

}  // namespace

size_t ComparisonKey(std::string_view title, KeyFilter filter, char* out) {
  char t[kComparisonKeyWidth];
  size_t n = title.size() < kComparisonKeyWidth ? title.size() : kComparisonKeyWidth;
  std::memcpy(t, title.data(), n);
  // A fold leaves the text before it unchanged and cannot make a new " and " there, so the
  // search for the next one goes on just after it.
  for (size_t i = 0; i + 5 <= n;) {
    if (!IsFoldedAnd(t + i)) {
      ++i;
      continue;
    }
    t[i + 1] = '&';
    std::memmove(t + i + 2, t + i + 4, n - (i + 4));
    n -= 2;
    ++i;
  }
  size_t length = 0;
  bool filtering = filter.ignoreSpecial || filter.ignoreNumerics;
  for (size_t i = 0; i < n; ++i) {
    char c = Upper(t[i]);
    if (!filtering || Kept(c, filter)) out[length++] = c;
  }
  return length;
}

std::string ComparisonKey(std::string_view title, KeyFilter filter) {
  char key[kComparisonKeyWidth];
  return std::string(key, ComparisonKey(title, filter, key));
}
