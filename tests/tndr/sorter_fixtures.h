#pragma once

#include <string>
#include <vector>

#include "program_run.h"
#include "recipe_files.h"
#include "scripted_terminal.h"
#include "tndr_profile.h"

// A recipe of a generated index. Every byte after the title field differs per record and
// junk stands after the counted title, so a test sees any byte that moves wrongly.
struct TestRecipe {
  std::string title;
  int titleLength = -1;  // -1: the title's length
  bool flagged = false;
};

inline std::string TestRecord(const TestRecipe& recipe, int salt) {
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
inline std::string TestIndex(const std::vector<TestRecipe>& recipes) {
  std::string bytes = TestRecord({"HEADER RECORD"}, 999);
  for (size_t i = 0; i < recipes.size(); ++i) bytes += TestRecord(recipes[i], int(i) + 2);
  return bytes;
}

inline std::string Record(const std::string& index, size_t k) {
  return index.substr((k - 1) * kIndexRecordSize, kIndexRecordSize);
}

// TNDR.PRM: the seven option values, the output folder and the database folders.
inline std::string SorterSettings(const std::vector<std::string>& options,
                                  const std::string& output,
                                  const std::vector<std::string>& folders) {
  std::string out;
  for (const std::string& o : options) out += o + "\r\n";
  out += output + "\r\n";
  for (size_t slot = 0; slot < 90; ++slot)
    out += (slot < folders.size() ? folders[slot] : std::string()) + "\r\n";
  return out;
}

// The keys of a run that starts processing at once: past the title screen, the path check and
// the parameter screen's ENTER.
inline void StartProcessing(ScriptedTerminal& terminal) {
  terminal.Type("x").Key(keys::F(5)).Key(keys::kEnter);
}
