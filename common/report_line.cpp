#include "report_line.h"

#include <algorithm>

#include "formats.h"
#include "line_ends.h"
#include "recipe_files.h"

namespace {

constexpr size_t kNumberWidth = 6;

void AppendPadded(std::string& out, std::string_view text, size_t width) {
  out.append(text);
  if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace

void AppendReportLine(std::string& out, std::string_view title, std::string_view number,
                      std::string_view folder) {
  title = title.substr(0, kTitleWidth);
  out.append(title);
  out.append(kTitleWidth - title.size() + 1, ' ');
  AppendPadded(out, number, kNumberWidth);
  out.push_back(' ');
  out.append(folder);
}

void AppendReportLine(std::string& out, std::string_view title, long long recipeNumber,
                      std::string_view folder) {
  size_t start = out.size();
  char number[32];
  char* end = WriteGroupedPicture(number, recipeNumber, int(kNumberWidth));
  AppendReportLine(out, title, std::string_view(number, size_t(end - number)), folder);
  BlankLineEnds(out.data() + start, std::min(title.size(), kTitleWidth));
}

std::array<std::string, 2> ReportHeading(std::string_view titleWord) {
  constexpr std::string_view kNumber = "Number", kDatabase = "Database";
  std::array<std::string, 2> heading;
  for (std::string& line : heading) {
    bool dashes = &line == &heading[1];
    auto word = [&](std::string_view w) {
      return dashes ? std::string(w.size(), '-') : std::string(w);
    };
    AppendPadded(line, word(titleWord), kTitleWidth + 1);
    line += word(kNumber);
    line += ' ';
    line += word(kDatabase);
  }
  return heading;
}
