#pragma once

#include <map>
#include <string>

struct Program;

// What the list holds: the recipes listed, in all and in each folder (by its path text).
struct NoCategoryCounts {
  long long listed = 0;
  std::map<std::string, long long> listedByFolder;
};

// NOCAT.TXT in the output folder: every recipe, over all configured folders, without any
// category or whose first category is "None". Recipes flagged for deletion are passed over.
NoCategoryCounts NoCategoryList(Program& program);
