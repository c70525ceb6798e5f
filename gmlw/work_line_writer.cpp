#include "work_line_writer.h"

#include <cstring>

#include "formats.h"
#include "work_file_line.h"

namespace {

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
  std::memset(line, ' ', kWorkNumberStart);
  size_t keyLength = ComparisonKey(title, filter, line + kWorkKeyStart);
  if (keyLength < kWorkKeyWidth) line[kWorkKeyStart + keyLength] = ' ';
  std::memcpy(line + kWorkTitleStart, title.data(),
              title.size() < kWorkTitleWidth ? title.size() : kWorkTitleWidth);
  BlankLineEnds(line, kWorkNumberStart);
  out = WriteGroupedPicture(line + kWorkNumberStart, recipeNumber, int(kWorkNumberWidth));
  if (size_t(out - line) < kWorkFolderStart) {
    std::memset(out, ' ', kWorkFolderStart - size_t(out - line));
    out = line + kWorkFolderStart;
  }
  std::memcpy(out, folder.data(), folder.size());
  out += folder.size();
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

void WriteWorkLinePrefix(char* out, std::string_view title, KeyFilter filter) {
  char key[kComparisonKeyWidth + 1];
  size_t keyLength = ComparisonKey(title, filter, key);
  if (keyLength < kWorkLinePrefix) std::memset(key + keyLength, ' ', kWorkLinePrefix - keyLength);
  BlankLineEnds(key, kWorkLinePrefix);
  std::memcpy(out, key, kWorkLinePrefix);
}
