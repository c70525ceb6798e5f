#pragma once

#include <string>
#include <vector>

#include "clean_title.h"
#include "program.h"
#include "program_run.h"
#include "recipe_files.h"
#include "recipe_index.h"
#include "scripted_terminal.h"
#include "settings_text.h"
#include "tndr_process.h"
#include "tndr_profile.h"

// A recipe of a generated index for the rewrite's tests.
struct TndrRecipe {
  std::string title;
  int titleLength = -1;  // -1: the title's length
  bool flagged = false;
};

// Record 1 (the index's own header, never a recipe), then the recipes from record 2 on. Every
// byte after the title field, the category slots too, differs per record (each has a mark of
// its own, negative where it is not flagged: those do not flag) and junk stands after the
// counted title, so a test sees any byte that the rewrite moves wrongly.
inline std::string TndrIndex(const std::vector<TndrRecipe>& recipes) {
  std::vector<TestRecipe> junk;
  for (const TndrRecipe& recipe : recipes) {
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

// The sort of the current folder alone as a run makes it after ENTER: SortDatabases "Y" and the
// clean-up options as given, then the summary.
inline void SortCurrentFolder(Program& program, const TitleCleanOptions& clean = {}) {
  auto yes = [](bool on) { return std::string(on ? "Y" : "N"); };
  std::string filter = clean.filterCharacters;
  filter.resize(15, ' ');
  program.state.optionValues = {"N",
                                "Y",
                                yes(clean.ampersandToAnd),
                                yes(clean.andToAmpersand),
                                yes(clean.tildeToComma),
                                yes(clean.removeDuplicateSpaces),
                                filter};
  program.state.outputPath = ".\\";
  program.state.pathGrid.At(1, 1) = ".\\";
  TndrProcess(program);
}

// The last frame that shows the rewrite's screen.
inline TextFrame LastRewriteFrame(const ScriptedTerminal& terminal) {
  const std::vector<TextFrame>& frames = terminal.Frames();
  for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
    if (FrameText(*frame).find("Old recipe number:") != std::string::npos) return *frame;
  return {};
}
