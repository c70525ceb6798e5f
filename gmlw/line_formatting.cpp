/*
 * Writes the fixed-column work line and derives the report line from it. A work line has the key
 * in columns 1 to 60, the title in 61 to 120, the recipe number from 121 and the folder from 131.
 * AppendReportLine finds the fields again by these columns alone, so the two functions must change
 * together. Both append to the caller's string and end the line in CR LF.
 */
#include "line_formatting.h"

#include <cstring>

namespace {

constexpr size_t kWidth = 60;
constexpr size_t kNumberEnd = 130;  // the number field and its blanks end in this column

// The text cut or blank-padded to 60 columns, a CR or LF turned into a blank.
void AppendField(std::string& out, std::string_view text) {
  size_t n = text.size() < kWidth ? text.size() : kWidth;
  size_t start = out.size();
  out.append(text.data(), n);
  char* p = out.data() + start;
  for (size_t i = 0; i < n; ++i)
    if (p[i] == '\r' || p[i] == '\n') p[i] = ' ';
  out.append(kWidth - n, ' ');
}

// "##,###": right-aligned in six columns with a thousands comma; wider numbers whole after "%".
void AppendRecipeNumber(std::string& out, long long number) {
  char digits[32];
  int count = 0;
  // Negated as unsigned, since the lowest long long has no positive counterpart.
  unsigned long long n =
      number < 0 ? 0ULL - (unsigned long long)number : (unsigned long long)number;
  do {
    // Digits are gathered from the right, so every fourth slot is a comma: 12345 becomes "12,345",
    // which just fits, and 123456 becomes "%123,456".
    if (count % 4 == 3) digits[count++] = ',';
    digits[count++] = char('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (number < 0) digits[count++] = '-';
  if (count > 6)
    out.push_back('%');
  else
    out.append(size_t(6 - count), ' ');
  while (count > 0) out.push_back(digits[--count]);
}

// Columns count from 1 and both ends are included; a line that ends early gives a shorter or empty
// field.
std::string_view Columns(std::string_view line, size_t first, size_t last) {
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

}  // namespace

void AppendWorkLine(std::string& out, std::string_view key, std::string_view title,
                    long long recipeNumber, std::string_view folder) {
  size_t start = out.size();
  AppendField(out, key);
  AppendField(out, title);
  AppendRecipeNumber(out, recipeNumber);
  size_t length = out.size() - start;
  // A usual six-column number gets four blanks here. One wider than ten columns gets none and
  // pushes the folder to the right.
  if (length < kNumberEnd) out.append(kNumberEnd - length, ' ');
  out.append(folder);
  out.append("\r\n");
}

void AppendReportLine(std::string& out, std::string_view workLine) {
  std::string_view title = Columns(workLine, 61, 120);
  out.append(title);
  // Fills the title to 60 columns and adds one separating blank.
  out.append(kWidth - title.size() + 1, ' ');
  std::string_view number = Columns(workLine, 121, kNumberEnd);
  while (number.size() > 6 && number.back() == ' ') number.remove_suffix(1);
  out.append(number);
  // A full number is followed by one blank; one cut short by a short line is filled to the same
  // seven columns.
  out.append(number.size() < 6 ? 7 - number.size() : 1, ' ');
  if (workLine.size() > kNumberEnd) out.append(workLine.substr(kNumberEnd));
  out.append("\r\n");
}
