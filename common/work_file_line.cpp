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

std::string ListWorkLine(std::string_view key, std::string_view title, long long recipeNumber,
                         std::string_view folder) {
  std::string line;
  line.reserve(130 + folder.size());
  AppendPadded(line, key, 60, true);
  AppendPadded(line, title, 60, true);
  std::string number = FormatPicture("##,###", double(recipeNumber));
  line.append(number);
  if (line.size() < 130) line.append(130 - line.size(), ' ');
  line.append(folder);
  return line;
}

std::string ListReportLine(std::string_view workLine) {
  std::string out;
  out.reserve(80);
  AppendPadded(out, Columns(workLine, 61, 120), 60, false);
  out.push_back(' ');
  std::string_view number = Columns(workLine, 121, 130);
  while (number.size() > 6 && number.back() == ' ') number.remove_suffix(1);
  AppendPadded(out, number, number.size() < 6 ? 6 : number.size(), false);
  out.push_back(' ');
  if (workLine.size() > 130) out.append(workLine.substr(130));
  return out;
}

std::string_view WorkLineKey(std::string_view workLine) { return Columns(workLine, 1, 60); }
