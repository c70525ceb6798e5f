#pragma once

#include <string>

#include "clean_title.h"

struct Program;

// One database to be sorted: its folder path as the PathGrid entry holds it, and the entry's
// row on its page (1 to 10) for the progress header.
struct SortTarget {
  std::string folder;
  int row = 1;
};

// The sort form: every recipe of one database with its cleaned title and record number, sorted
// into TMP001.SRT. Returns the number of lines (WorkFileTitleCount).
long long BuildSortWorkFile(Program& program, const SortTarget& target,
                            const TitleCleanOptions& options);

// The list form: every recipe not flagged for deletion, of every processed database, with its
// title as stored, its recipe number and its folder, sorted into TMP001.SRT. Returns the number
// of lines (WorkFileTitleCount).
long long BuildListWorkFile(Program& program);
