#pragma once

#include <cstddef>
#include <string_view>

#include "comparison_key.h"

// The most bytes WriteWorkLine writes for a folder path of this length.
constexpr size_t WorkLineMaxSize(size_t folderLength) {
  return 160 + folderLength;
}

// Writes the gathering's work-file line of a title, with its CR LF, at out and returns its end:
// the same bytes as ListWorkLine of the title's ComparisonKey, the title, the recipe number and
// the folder. It writes straight into the caller's buffer, as a pass over a million recipes
// needs; out must have room for WorkLineMaxSize(folder.size()) bytes.
char* WriteWorkLine(char* out, std::string_view title, KeyFilter filter, long long recipeNumber,
                    std::string_view folder);

// The first kWorkLinePrefix bytes of that line (the start of the key, blank-padded), for a sort
// that holds only the start of each line.
constexpr size_t kWorkLinePrefix = 12;
void WriteWorkLinePrefix(char* out, std::string_view title, KeyFilter filter);
