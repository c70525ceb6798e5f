/*
 * Makes the fixed-column text lines that the sort orders, and reads record numbers back from them.
 * The 60 title columns come first, from WriteSortWorkTitle; WriteSortWorkLine and SortWorkEntry
 * both start from them and upper-case with the same function, so an entry agrees with the start of
 * its line. A change to the key in one must be made in the other.
 */
#include "sort_work_line.h"

#include <algorithm>
#include <cstring>

#include "ascii_case.h"
#include "line_ends.h"
#include "work_file_line.h"

void WriteSortWorkTitle(char* field, std::string_view cleanedTitle) {
  std::string_view title = cleanedTitle.substr(0, kWorkTitleWidth);
  for (size_t i = 0; i < title.size(); ++i) field[i] = LineEndAsBlank(title[i]);
  std::fill(field + title.size(), field + kWorkTitleWidth, ' ');
}

size_t WriteSortWorkLine(char* out, const char* titleColumns, std::uint64_t recordNumber) {
  // Eight bytes at a time where eight are there.
  size_t i = 0;
  // A 60-byte key takes seven words here, 56 bytes, and leaves the last four to the loop below.
  for (; i + 8 <= kWorkKeyWidth; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, titleColumns + i, 8);
    word = UpperAsciiWord(word);
    std::memcpy(out + kWorkKeyStart + i, &word, 8);
  }
  for (; i < kWorkKeyWidth; ++i) out[kWorkKeyStart + i] = UpperAscii(titleColumns[i]);
  std::copy(titleColumns, titleColumns + kWorkTitleWidth, out + kWorkTitleStart);
  char digits[24];
  size_t n = 0;
  // Digits come lowest first, so 120 is stored as 0, 2, 1 and copied out backwards; testing after
  // the step gives 0 its one digit.
  do {
    digits[n++] = char('0' + recordNumber % 10);
    recordNumber /= 10;
  } while (recordNumber > 0);
  char* at = out + kWorkNumberStart;
  *at++ = ' ';
  while (n > 0) *at++ = digits[--n];
  *at++ = ' ';
  return size_t(at - out);
}

SortEntry SortWorkEntry(const char* titleColumns, std::uint64_t recordNumber) {
  char start[16];
  std::uint64_t words[2];
  std::memcpy(words, titleColumns, 16);
  for (std::uint64_t& word : words) word = UpperAsciiWord(word);
  std::memcpy(start, words, 16);
  // Every sort-form line is longer than its start.
  return SortEntryOf(start, kSortStartBytes, std::uint32_t(recordNumber));
}

void AppendSortWorkLine(std::string& out, std::string_view cleanedTitle,
                        std::uint64_t recordNumber) {
  char title[kWorkTitleWidth];
  WriteSortWorkTitle(title, cleanedTitle);
  size_t start = out.size();
  // Grown to the longest possible line, then cut to the length written: 120 columns, two blanks
  // and at most 20 digits make 142.
  out.resize(start + kSortWorkLineMaxSize);
  out.resize(start + WriteSortWorkLine(out.data() + start, title, recordNumber));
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
    // Tested before multiplying, so n cannot wrap: the largest n let through, 1844674407370955160,
    // still has room for a tenfold and a 9. A blank between digits also gives nothing, as in "12
    // 3".
    if (c < '0' || c > '9' || n > (~std::uint64_t(0) - 9) / 10) return std::nullopt;
    n = n * 10 + std::uint64_t(c - '0');
  }
  return n;
}
