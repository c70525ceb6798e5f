// A replace list of exactly 2,499 pairs, the most it holds beside its header: a whole zap run
// loads it and follows its pairs from the first to the last; an answer that would add one more
// stops the run with error 9 before any index changes, and the list stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recipe_data.h"
#include "vssl_profile.h"
#include "whole_run.h"

namespace {

using reliability::IndexBytes;

std::string Chain(int n) {
  std::string digits = std::to_string(n);
  return "CHAIN" + std::string(6 - digits.size(), '0') + digits;
}

// Each pair maps a name to the next one, so pairs chain forward: CHAIN000001 becomes
// CHAIN002500 through all 2,499 of them.
std::string FullReplaceList() {
  std::string list = TestReplaceLine("OLDCAT", "NEWCAT");
  for (int n = 1; n <= 2499; ++n) list += TestReplaceLine(Chain(n), Chain(n + 1));
  return list;
}

void Prepare(ProgramRun& run, const std::vector<TestRecipe>& recipes) {
  run.folder.Write("VSSL.REP", FullReplaceList());
  run.folder.Write("INDEX.MME", IndexBytes(recipes));
  run.folder.Write("CATFILE.MME", TestCategoryFile({"Beef", Chain(2500)}));
  run.folder.Write("VSSL.PRM", SettingsText({"N", "Y", "Y", "Y", "N", "Y", "N"}, ".\\", {".\\"}));
}

TEST(FullReplaceList, EveryPairTakesPartFromTheFirstToTheLast) {
  ProgramRun run(VsslProfile());
  const std::vector<TestRecipe> recipes = {{"First", {Chain(1)}},
                                           {"Middle and last", {Chain(1250), Chain(2499)}},
                                           {"Already there", {Chain(2500)}}};
  Prepare(run, recipes);
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());
  EXPECT_EQ(run.terminal.PendingKeys(), 0u);
  EXPECT_EQ(run.folder.Read("INDEX.MME"), IndexBytes({{"First", {Chain(2500)}},
                                                      {"Middle and last", {Chain(2500)}},
                                                      {"Already there", {Chain(2500)}}}));
  EXPECT_EQ(run.folder.Read("INDEX.BAK"), IndexBytes(recipes));
  EXPECT_EQ(run.folder.Read("VSSL.REP"), FullReplaceList());
}

TEST(FullReplaceList, AnAnswerPastItsCapacityStopsBeforeTheIndexChanges) {
  ProgramRun run(VsslProfile());
  const std::vector<TestRecipe> recipes = {{"Mapped", {Chain(1)}}, {"Unknown", {"Tofu"}}};
  Prepare(run, recipes);
  // The picker opens for "Tofu"; the first table name is chosen, which would be learned.
  StartProcessing(run.terminal).Key(keys::kDown).Key(keys::kEnter);
  EXPECT_EQ(run.Run(), 1);
  std::string screen = FrameText(run.terminal.LastFrame());
  EXPECT_NE(screen.find("An error has occured:  9 ,in section:  3100"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("The error reported was: \"Subscript out of range\""), std::string::npos);
  EXPECT_EQ(run.folder.Read("INDEX.MME"), IndexBytes(recipes));
  EXPECT_FALSE(run.folder.Exists("INDEX.BAK"));
  EXPECT_EQ(run.folder.Read("VSSL.REP"), FullReplaceList());
}

}  // namespace
