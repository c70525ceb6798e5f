/*
 * Writes one line into the caller's buffer, reshaped first for the titles list, and returns the
 * position where the next line can follow.
 */
#include "sorted_work_lines.h"

#include <cstring>

#include "work_file_line.h"

char* PutLine(char* at, std::string_view workLine, LineForm form, std::string& scratch) {
  std::string_view line = workLine;
  if (form == LineForm::kTitlesList) {
    scratch.clear();
    AppendListReportLine(scratch, workLine);
    line = scratch;
  }
  std::memmove(at, line.data(), line.size());
  at[line.size()] = '\r';
  at[line.size() + 1] = '\n';
  return at + line.size() + 2;
}
