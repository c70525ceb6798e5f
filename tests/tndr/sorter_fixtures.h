#pragma once

#include <string>
#include <vector>

#include "program_run.h"
#include "recipe_files.h"
#include "recipe_index.h"
#include "scripted_terminal.h"
#include "settings_text.h"
#include "tndr_profile.h"

// A recipe of a generated index for the rewrite's tests.
struct SorterRecipe {
  std::string title;
  int titleLength = -1;  // -1: the title's length
  bool flagged = false;
};

// Record 1 (the index's own header, never a recipe), then the recipes from record 2 on. Every
// byte after the title field, the category slots too, differs per record (each has a mark of
// its own, negative where it is not flagged: those do not flag) and junk stands after the
// counted title, so a test sees any byte that the rewrite moves wrongly.
inline std::string SorterIndex(const std::vector<SorterRecipe>& recipes) {
  std::vector<TestRecipe> junk;
  for (const SorterRecipe& recipe : recipes) {
    const int number = int(junk.size()) + 2;
    junk.push_back({.title = recipe.title,
                    .deletionMark = recipe.flagged ? 30000 : -1 - 131 * number % 32767,
                    .titleLength = recipe.titleLength,
                    .junkTitle = true,
                    .junkSlots = true});
  }
  return TestIndex(junk, {},
                   "\x0D"
                   "HEADER RECORD",
                   999);
}
