/*
 * Lays out the fixed-column work-file line and cuts such a line back into its key or a report
 * line. WriteWorkLine places every field in a raw buffer; the string forms run it with a
 * ready-made key and drop the CR LF. Readers go through Columns, which gives an empty field where
 * the line is too short.
 */
#include "work_file_line.h"

#include <algorithm>
#include <cstring>

#include "formats.h"
#include "line_ends.h"
#include "report_line.h"

namespace {

std::string_view Columns(std::string_view line, size_t start, size_t width) {
  if (line.size() <= start) return {};
  return line.substr(start, width);
}

}  // namespace

char* WriteWorkLine(char* out, std::string_view title, const TitleKey& key, long long recipeNumber,
                    std::string_view folder) {
  char* line = out;
  // The key, then blanks after it up to the number, then the title over them.
  size_t keyLength = key(title, line + kWorkKeyStart);
  // This also wipes what the key writer left past its length, so it must follow the key and
  // precede the title.
  std::memset(line + kWorkKeyStart + keyLength, ' ', kWorkNumberStart - kWorkKeyStart - keyLength);
  std::memcpy(line + kWorkTitleStart, title.data(),
              title.size() < kWorkTitleWidth ? title.size() : kWorkTitleWidth);
  BlankLineEnds(line, kWorkNumberStart);
  out = WriteGroupedPicture(line + kWorkNumberStart, recipeNumber, int(kWorkNumberWidth));
  // The number 1234 ends at column 126 and gets four blanks; 1234567, written "%1,234,567", fills
  // all ten columns and the folder follows directly.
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

void AppendListWorkLine(std::string& out, std::string_view key, std::string_view title,
                        long long recipeNumber, std::string_view folder) {
  size_t start = out.size();
  // The string is sized for the longest line, then cut to what was written. The views given must
  // not point into out, whose bytes may move here.
  out.resize(start + WorkLineMaxSize(folder.size()));
  TitleKey given = [key](std::string_view, char* at) {
    size_t length = std::min(key.size(), kWorkKeyWidth);
    std::memcpy(at, key.data(), length);
    return length;
  };
  char* end = WriteWorkLine(out.data() + start, title, given, recipeNumber, folder);
  out.resize(size_t(end - out.data()) - 2);  // without its CR LF
}

std::string ListWorkLine(std::string_view key, std::string_view title, long long recipeNumber,
                         std::string_view folder) {
  std::string line;
  line.reserve(kWorkFolderStart + folder.size());
  AppendListWorkLine(line, key, title, recipeNumber, folder);
  return line;
}

void AppendListReportLine(std::string& out, std::string_view workLine) {
  // All ten columns are taken, then trailing blanks go until six are left: " 1,234    " becomes "
  // 1,234".
  std::string_view number =
      Columns(workLine, kWorkNumberStart, kWorkFolderStart - kWorkNumberStart);
  while (number.size() > kWorkNumberWidth && number.back() == ' ') number.remove_suffix(1);
  AppendReportLine(out, Columns(workLine, kWorkTitleStart, kWorkTitleWidth), number,
                   workLine.size() > kWorkFolderStart ? workLine.substr(kWorkFolderStart) : "");
}

std::string_view WorkLineKey(std::string_view workLine) {
  return Columns(workLine, kWorkKeyStart, kWorkKeyWidth);
}
