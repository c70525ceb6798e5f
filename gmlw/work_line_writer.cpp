#include "work_line_writer.h"

#include <cstring>

#include "formats.h"

namespace {

constexpr size_t kWidth = 60;
constexpr size_t kNumberEnd = 130;  // the number field and the blanks after it end here

// A CR or LF inside the key or the title would split the line.
void BlankLineEnds(char* text, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    char c = text[i];
    text[i] = c == '\r' || c == '\n' ? ' ' : c;
  }
}

}  // namespace

char* WriteWorkLine(char* out, std::string_view title, KeyFilter filter, long long recipeNumber,
                    std::string_view folder) {
  char* line = out;
  // Blanks first, in one piece of a known size, then the key and the title over them.
  std::memset(line, ' ', 2 * kWidth);
  size_t keyLength = ComparisonKey(title, filter, line);
  if (keyLength < kWidth) line[keyLength] = ' ';
  std::memcpy(line + kWidth, title.data(), title.size() < kWidth ? title.size() : kWidth);
  BlankLineEnds(line, 2 * kWidth);
  out = WriteGroupedPicture(line + 2 * kWidth, recipeNumber, 6);
  if (size_t(out - line) < kNumberEnd) {
    std::memset(out, ' ', kNumberEnd - size_t(out - line));
    out = line + kNumberEnd;
  }
  std::memcpy(out, folder.data(), folder.size());
  out += folder.size();
  *out++ = '\r';
  *out++ = '\n';
  return out;
}
