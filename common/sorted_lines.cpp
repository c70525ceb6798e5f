/*
 * Copies a line, or the list line built in scratch, and ends it: "AB" takes four bytes at the
 * target.
 */
#include "sorted_lines.h"

#include <cstring>

#include "work_file_line.h"

char* PutLine(char* at, std::string_view line, LineForm form, std::string& scratch) {
  if (form == LineForm::kTitlesList) {
    scratch.clear();
    AppendListReportLine(scratch, line);
    line = scratch;
  }
  std::memmove(at, line.data(), line.size());
  at[line.size()] = '\r';
  at[line.size() + 1] = '\n';
  return at + line.size() + 2;
}
