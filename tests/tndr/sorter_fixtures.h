#pragma once

#include <string>
#include <vector>

#include "program_run.h"
#include "recipe_files.h"
#include "scripted_terminal.h"
#include "settings_text.h"
#include "tndr_profile.h"

// A recipe of a generated index for the rewrite's tests. Stricter than the shared TestIndex:
// every byte after the title field, the category slots too, differs per record and junk stands
// after the counted title, so a test sees any byte that the rewrite moves wrongly.
struct SorterRecipe {
  std::string title;
  int titleLength = -1;  // -1: the title's length
  bool flagged = false;
};

inline std::string SorterRecord(const SorterRecipe& recipe, int salt) {
  std::string r(kIndexRecordSize, '\0');
  for (size_t i = 0; i < r.size(); ++i) r[i] = char((salt * 37 + int(i) * 11) % 253 + 1);
  std::string title = recipe.title.substr(0, 60);
  for (size_t i = 0; i < title.size(); ++i) r[1 + i] = title[i];
  r[0] = char(recipe.titleLength < 0 ? int(title.size()) : recipe.titleLength);
  if (recipe.flagged) {
    r[121] = char(30000 & 0xFF);
    r[122] = char(30000 >> 8);
  } else {
    r[122] = char(0x80 | (salt & 0x7F));  // negative marks do not flag
  }
  return r;
}

// Record 1 (the index's own header, never a recipe), then the recipes from record 2 on.
inline std::string SorterIndex(const std::vector<SorterRecipe>& recipes) {
  std::string bytes = SorterRecord({"HEADER RECORD"}, 999);
  for (size_t i = 0; i < recipes.size(); ++i) bytes += SorterRecord(recipes[i], int(i) + 2);
  return bytes;
}

inline std::string Record(const std::string& index, size_t k) {
  return index.substr((k - 1) * kIndexRecordSize, kIndexRecordSize);
}
