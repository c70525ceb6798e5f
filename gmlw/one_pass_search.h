#pragma once

#include <string_view>

#include "duplicate_search.h"

class SearchScreen;
class TextWriter;

// The sorted lines, one after another.
class SortedLines {
 public:
  virtual ~SortedLines() = default;
  // The next line without its end; false after the last. Valid until the next call.
  virtual bool Next(std::string_view& line) = 0;
  virtual bool AtEnd() = 0;
};

// The search as one pass over the sorted lines: a line that matches the head line joins its
// group, each further line compared with the group's first; the first line that fails becomes
// the next head. Writes the groups to the report and returns the counters.
DuplicateCounts OnePassSearch(SortedLines& sorted, TextWriter& report, SearchScreen& screen,
                              bool includeSubsets);
