#pragma once

#include <string_view>

// Whether a sorted work-file line belongs to the group of the head line: their keys (the first
// 60 columns) are equal, blanks included; or, with subsets, neither key is all blanks and the
// key of one, without its trailing blanks, occurs anywhere in the whole other line (title,
// number and folder columns too).
bool LinesMatch(std::string_view head, std::string_view line, bool includeSubsets);
