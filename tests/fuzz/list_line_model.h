#pragma once

#include <algorithm>
#include <string>

// Columns first to last (1-based) of a line, fewer where it is shorter.
inline std::string ModelColumns(const std::string& line, size_t first, size_t last) {
  return line.size() < first ? "" : line.substr(first - 1, last - first + 1);
}

// The line of TITLES.TXT and DUPES.TXT made from a work-file line, as the reports lay it out:
// the title (columns 61-120) padded to 60, a blank, the number field (six columns, or up to
// column 130 where it is wider), a blank, the folder from column 131.
inline std::string ModelListLine(const std::string& line) {
  std::string title = ModelColumns(line, 61, 120);
  title.resize(60, ' ');
  std::string number = ModelColumns(line, 121, 130);
  while (number.size() > 6 && number.back() == ' ') number.pop_back();
  number.resize(std::max<size_t>(number.size(), 6), ' ');
  return title + " " + number + " " + (line.size() > 130 ? line.substr(130) : "");
}
