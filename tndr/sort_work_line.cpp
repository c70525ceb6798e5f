/*
 * Writes and reads the sort-form line. AppendSortWorkLine and SortLineRecordNumber have to agree
 * on where the record number starts, and both take that from kWorkNumberStart.
 */
#include "sort_work_line.h"

#include <algorithm>

#include "ascii_case.h"
#include "work_file_line.h"

namespace {

char WorkLineChar(char c) {
  return c == '\r' || c == '\n' ? ' ' : c;
}

}  // namespace

void WriteSortWorkTitle(char* field, std::string_view cleanedTitle) {
  std::string_view title = cleanedTitle.substr(0, kWorkTitleWidth);
  for (size_t i = 0; i < title.size(); ++i) field[i] = WorkLineChar(title[i]);
  std::fill(field + title.size(), field + kWorkTitleWidth, ' ');
}

void AppendSortWorkLine(std::string& out, std::string_view cleanedTitle,
                        std::uint64_t recordNumber) {
  size_t start = out.size();
  out.resize(start + kWorkNumberStart);
  char* line = out.data() + start;
  WriteSortWorkTitle(line + kWorkTitleStart, cleanedTitle);
  // Made from the title columns just written, so the key has the same cut at 60 bytes and the same
  // blanks.
  for (size_t i = 0; i < kWorkKeyWidth; ++i)
    line[kWorkKeyStart + i] = UpperAscii(line[kWorkTitleStart + i]);
  char digits[24];
  size_t n = 0;
  // The digits come out last first and are turned round below; a number of 0 still gives one
  // digit.
  do {
    digits[n++] = char('0' + recordNumber % 10);
    recordNumber /= 10;
  } while (recordNumber > 0);
  out.push_back(' ');
  while (n > 0) out.push_back(digits[--n]);
  out.push_back(' ');
}

std::optional<std::uint64_t> SortLineRecordNumber(std::string_view line) {
  if (line.size() <= kWorkNumberStart) return std::nullopt;
  std::string_view text = line.substr(kWorkNumberStart);
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  size_t last = text.find_last_not_of(' ');
  std::uint64_t n = 0;
  for (size_t i = first; i <= last; ++i) {
    char c = text[i];
    // The limit leaves room for a further digit of 9, so the next line cannot overflow. A blank
    // between digits, as in "12 3", fails here too.
    if (c < '0' || c > '9' || n > (~std::uint64_t(0) - 9) / 10) return std::nullopt;
    n = n * 10 + std::uint64_t(c - '0');
  }
  return n;
}
