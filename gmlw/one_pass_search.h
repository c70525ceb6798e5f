#pragma once

#include "duplicate_search.h"

class TextReader;
class SearchScreen;
class TextWriter;

// The search as one pass over the sorted lines: a line that matches the head line joins its
// group, each further line compared with the group's first; the first line that fails becomes
// the next head. Writes the groups to the report and returns the counters.
DuplicateCounts OnePassSearch(TextReader& sorted, TextWriter& report, SearchScreen& screen,
                              bool includeSubsets);
