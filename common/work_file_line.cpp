#include "work_file_line.h"

#include "formats.h"

namespace {

void AppendPadded(std::string& out, std::string_view text, size_t width, bool blankLineEnds) {
  size_t start = out.size();
  out.append(text.substr(0, width));
  if (blankLineEnds)
    for (size_t i = start; i < out.size(); ++i)
      if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
  out.append(width - (out.size() - start), ' ');
}

std::string_view Columns(std::string_view line, size_t first, size_t last) {
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

}  // namespace

void AppendListWorkLine(std::string& out, std::string_view key, std::string_view title,
                        long long recipeNumber, std::string_view folder) {
  size_t start = out.size();
  AppendPadded(out, key, 60, true);
  AppendPadded(out, title, 60, true);
  AppendGroupedPicture(out, recipeNumber, 6);
  size_t length = out.size() - start;
  if (length < 130) out.append(130 - length, ' ');
  out.append(folder);
}

std::string ListWorkLine(std::string_view key, std::string_view title, long long recipeNumber,
                         std::string_view folder) {
  std::string line;
  line.reserve(130 + folder.size());
  AppendListWorkLine(line, key, title, recipeNumber, folder);
  return line;
}

void AppendListReportLine(std::string& out, std::string_view workLine) {
  AppendPadded(out, Columns(workLine, 61, 120), 60, false);
  out.push_back(' ');
  std::string_view number = Columns(workLine, 121, 130);
  while (number.size() > 6 && number.back() == ' ') number.remove_suffix(1);
  AppendPadded(out, number, number.size() < 6 ? 6 : number.size(), false);
  out.push_back(' ');
  if (workLine.size() > 130) out.append(workLine.substr(130));
}

std::string ListReportLine(std::string_view workLine) {
  std::string out;
  out.reserve(80 + (workLine.size() > 130 ? workLine.size() - 130 : 0));
  AppendListReportLine(out, workLine);
  return out;
}

std::string_view WorkLineKey(std::string_view workLine) {
  return Columns(workLine, 1, 60);
}
