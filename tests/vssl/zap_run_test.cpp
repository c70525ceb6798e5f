#include <gtest/gtest.h>

#include "category_rules.h"
#include "category_table.h"
#include "failing_file_system.h"
#include "processing_only.h"
#include "program_run.h"
#include "replace_list.h"
#include "thread_watch.h"
#include "vssl_profile.h"
#include "vssl_test_data.h"

namespace {

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Rows count from 1 as on the screen, while the string counts columns from 0: substr(12, 44) of a
// row begins at column 13. Trailing blanks are gone, so a substr that starts past the text's end
// throws std::out_of_range.
std::string RowOf(const TextFrame& frame, int row) {
  std::string out;
  for (const TextCell& c : frame[size_t(row - 1)]) out += char(c.byte);
  return Trimmed(out);
}

// The last frame shown whose row holds the text from column 1.
const TextFrame* LastFrameWith(const ScriptedTerminal& t, int row, const std::string& start) {
  // Stays null when no frame matches, so a caller must assert the result before using it.
  const TextFrame* found = nullptr;
  // Later matches overwrite earlier ones. With position 0, rfind tests only for a prefix.
  for (const TextFrame& f : t.Frames())
    if (RowOf(f, row).rfind(start, 0) == 0) found = &f;
  return found;
}

TEST(ZapRun, ProgressCountsOverFoldersAndPercentPerFolder) {
  ProgramRun run(VsslProfile());
  run.folder.MakeFolder("A");
  run.folder.MakeFolder("B");
  run.folder.Write("A/INDEX.MME", TestIndex({{"a1", {"Beef"}}, {"a2", {}}}));
  run.folder.Write("B/INDEX.MME",
                   TestIndex({{"b1", {}}, {"b2", {"Unknown"}}, {"b3", {}}, {"b4", {}}}));
  run.folder.Write("A/CATFILE.MME", TestCategoryFile({"Beef"}));
  run.folder.Write("VSSL.PRM", SettingsText(OptionLetters("YYYNNNN"), ".\\", {"A\\", "B\\"}));
  StartProcessing(run.terminal).Key(keys::kEnter);  // skips the one unknown category
  ASSERT_EQ(run.Run(), 0);

  // The picker, on record 3 of B's 5: four recipes read in all, 60 % of this folder.
  const TextFrame* picker = LastFrameWith(run.terminal, 16, "Recipe  : b2");
  ASSERT_TRUE(picker);
  EXPECT_EQ(RowOf(*picker, 4).substr(0, 39), "Zapping categories in Database File  2:");
  EXPECT_EQ(RowOf(*picker, 5).substr(0, 19), "     B\\INDEX.MME...");
  EXPECT_EQ(RowOf(*picker, 7).substr(0, 40), "A backup will be saved as B\\INDEX.BAK...");
  EXPECT_EQ(RowOf(*picker, 11).substr(12, 44),
            "\xBA Recipes processed         :           4  \xBA");
  EXPECT_EQ(RowOf(*picker, 12).substr(12, 44),
            "\xBA (% for this database only):       60.00% \xBA");

  const TextFrame* zapEnd =
      LastFrameWith(run.terminal, 4, "Zapping categories in Database File  2:");
  ASSERT_TRUE(zapEnd);
  EXPECT_EQ(RowOf(*zapEnd, 11).substr(44, 9), "        6");
  EXPECT_EQ(RowOf(*zapEnd, 12).substr(47, 7), "100.00%");

  // The list counts the records before the current one: 4 of 5 at B's last.
  const TextFrame* listEnd = LastFrameWith(
      run.terminal, 6, "Creating list of recipes with no categories from Database File  2:");
  ASSERT_TRUE(listEnd);
  EXPECT_EQ(RowOf(*listEnd, 8).substr(12, 44), "\xC9" + std::string(42, '\xCD') + "\xBB");
  EXPECT_EQ(RowOf(*listEnd, 11).substr(44, 9), "        6");
  EXPECT_EQ(RowOf(*listEnd, 12).substr(47, 7), " 80.00%");
}

TEST(ZapRun, VisitsFoldersByTheSharedRuleAndSwapsEvenEmptyIndexes) {
  ProgramRun run(VsslProfile());
  run.folder.Write("INDEX.MME", TestIndex({{"Here", {"Beef", "", "Pork"}}}));
  run.folder.MakeFolder("P2");
  std::string headerOnly = TestIndex({});
  run.folder.Write("P2/INDEX.MME", headerOnly);
  std::vector<std::string> folders(13);
  folders[0] = ".\\INDEX.MME";
  folders[1] = "2ND\\";  // a first character below "A" is processed too
  folders[12] = "P2\\";  // page 2, row 3
  run.folder.Write("2ND/INDEX.MME", headerOnly);
  run.folder.Write("VSSL.PRM", SettingsText(OptionLetters("NYNNNNN"), ".\\", folders));
  ASSERT_EQ(RunProcessingOnly(run), 0);
  auto cat = SplitCrLf(run.folder.Read("CAT.TXT"));
  ASSERT_GE(cat.size(), 15u);
  EXPECT_EQ(cat[13], "Here" + std::string(57, ' ') + "     1 .\\");
  EXPECT_EQ(run.folder.Read("P2/INDEX.MME"), headerOnly);
  EXPECT_EQ(run.folder.Read("P2/INDEX.BAK"), headerOnly);
  EXPECT_EQ(run.folder.Read("2ND/INDEX.BAK"), headerOnly);
  EXPECT_TRUE(LastFrameWith(run.terminal, 4, "Zapping categories in Database File  3:"));
  EXPECT_TRUE(run.folder.Exists("CATFILE.MME")) << "created empty for the current folder";
}

// The run's parallel work is done by one set of threads, the pool the run starts with: no step
// starts threads of its own, and every one of them holds the interrupts, which reach only the
// main thread (it holds them during a swap).
TEST(ZapRun, ItsThreadsAreTheRunsPoolAndHoldTheInterrupts) {
  if (!ThreadWatch::CanCount()) GTEST_SKIP() << "the process's threads cannot be counted here";
  ProgramRun run(VsslProfile());
  std::vector<std::string> folders;
  for (const char* folder : {"A", "B", "C"}) {
    std::vector<TestRecipe> recipes;
    for (int i = 0; i < 5000; ++i) recipes.push_back({"r" + std::to_string(i), {"Beef", "beef"}});
    run.folder.Write(std::string(folder) + "/INDEX.MME", TestIndex(recipes));
    run.folder.Write(std::string(folder) + "/CATFILE.MME", TestCategoryFile({"Beef"}));
    folders.push_back(std::string(folder) + "\\");
  }
  run.folder.Write("VSSL.PRM", SettingsText(OptionLetters("YYNYYYN"), ".\\", folders));
  FailingFileSystem files(run.files);
  ThreadWatch watch(files);
  run.fileSystem = &files;
  ASSERT_EQ(RunProcessingOnly(run), 0);
  watch.ExpectOnePoolHoldingTheInterrupts();
}

// Whatever operation fails, every folder keeps a whole index: its old one or its repaired one.
TEST(ZapRun, AFailureAnywhereLeavesEachFolderWithAWholeIndex) {
  std::vector<TestRecipe> a = {{"a1", {"", "Beef"}}, {"a2", {"Beef"}}};
  std::vector<TestRecipe> b = {{"b1", {"x", "", "y"}}};
  std::vector<TestRecipe> aNew = {{"a1", {"Beef"}}, {"a2", {"Beef"}}};
  std::vector<TestRecipe> bNew = {{"b1", {"x", "y"}}};
  auto prepare = [&](ProgramRun& run) {
    run.folder.MakeFolder("A");
    run.folder.MakeFolder("B");
    run.folder.Write("A/INDEX.MME", TestIndex(a));
    run.folder.Write("B/INDEX.MME", TestIndex(b));
    run.folder.Write("B/INDEX.BAK", "older");
    run.folder.Write("VSSL.PRM", SettingsText(OptionLetters("YYNNNNN"), ".\\", {"A\\", "B\\"}));
  };
  std::uint64_t operations = 0;
  {
    ProgramRun run(VsslProfile());
    prepare(run);
    FailingFileSystem failing(run.files);
    run.fileSystem = &failing;
    ASSERT_EQ(RunProcessingOnly(run), 0);
    operations = failing.Operations();
  }
  ASSERT_GT(operations, 20u);
  for (std::uint64_t k = 1; k <= operations; ++k) {
    ProgramRun run(VsslProfile());
    prepare(run);
    FailingFileSystem failing(run.files);
    failing.FailAt(k, ErrorCode::kDeviceIoError);
    run.fileSystem = &failing;
    int status = RunProcessingOnly(run);
    EXPECT_TRUE(status == 0 || status == 1) << "operation " << k;
    // A folder that cannot be flushed between the renames leaves the old index as the backup
    // beside the complete new one, as the path check tells.
    auto whole = [&](const std::string& db, const std::vector<TestRecipe>& old,
                     const std::vector<TestRecipe>& fresh) {
      if (!run.folder.Exists(db + "/INDEX.MME"))
        return run.folder.Read(db + "/INDEX.BAK") == TestIndex(old) &&
               run.folder.Read(db + "/INDEX.NEW") == TestIndex(fresh);
      std::string index = run.folder.Read(db + "/INDEX.MME");
      return index == TestIndex(old) || index == TestIndex(fresh);
    };
    EXPECT_TRUE(whole("A", a, aNew)) << "operation " << k;
    EXPECT_TRUE(whole("B", b, bNew)) << "operation " << k;
    if (status == 1) {
      EXPECT_NE(Trimmed(run.Row(5)).find("An error has occured:  57 ,in section:"),
                std::string::npos)
          << "operation " << k << "\n"
          << FrameText(run.terminal.LastFrame());
    }
  }
}

// Recipes are repaired in blocks on several threads; a picker answer must reach every later
// recipe, across blocks, exactly as in a pass of one recipe at a time.
TEST(ZapRun, PickerAnswersReachEveryLaterRecipeAcrossBlocks) {
  const std::vector<std::string> names = {"Beef", "Pork", "Soups"};
  std::vector<TestRecipe> recipes;
  for (int i = 1; i <= 20000; ++i)
    recipes.push_back({"R" + std::to_string(i), {names[size_t(i % 3)], i % 7 ? "" : "Pork"}});
  auto unknown = [&](int recipe, const char* name) {
    recipes[size_t(recipe - 1)].categories = {name};
  };
  unknown(100, "Tofu");   // learned as Beef
  unknown(5000, "Kale");  // skipped, asked again
  unknown(9000, "Tofu");
  unknown(9001, "Tofu");
  unknown(15000, "Kale");
  unknown(16384, "Seitan");  // deleted, at a block's edge
  unknown(16390, "Seitan");
  unknown(17000, "Okra");  // ESC: search/replace off from here on
  unknown(19000, "Tofu");

  // The same recipes one at a time, with the same answers.
  CategoryTable table;
  for (const std::string& n : names) table.Add(n);
  ReplaceList list;
  RuleOptions options{true, true, false, true, true};
  PickCategory answer = [&](const IndexRecord&, const CategorySlot& slot) {
    std::string name(SlotText(slot).substr(0, SlotText(slot).find(' ')));
    if (name == "Tofu") {
      list.Append(slot, MakeSlot("Beef"));
      return MakeSlot("Beef");
    }
    if (name == "Seitan") {
      list.Append(slot, BlankSlot());
      return BlankSlot();
    }
    if (name == "Okra") options.searchReplace = false;
    return slot;
  };
  std::string expected = TestIndex(recipes);
  for (size_t at = 634; at < expected.size(); at += 634) {
    IndexRecord r;
    std::copy_n(expected.begin() + long(at), 634, r.bytes.begin());
    ApplyCategoryRules(r, table, list, options, answer);
    std::copy_n(r.bytes.begin(), 634, expected.begin() + long(at));
  }

  ProgramRun run(VsslProfile());
  run.folder.Write("INDEX.MME", TestIndex(recipes));
  run.folder.Write("CATFILE.MME", TestCategoryFile(names));
  run.folder.Write("VSSL.PRM", SettingsText(OptionLetters("NYYYNYY"), ".\\", {".\\"}));
  StartProcessing(run.terminal);
  run.terminal.Key(keys::kDown).Key(keys::kEnter);   // Tofu
  run.terminal.Key(keys::kEnter).Key(keys::kEnter);  // Kale twice
  run.terminal.Key(keys::kDel);                      // Seitan
  run.terminal.Key(keys::kEsc);                      // Okra
  ASSERT_EQ(run.Run(), 0);
  EXPECT_EQ(run.terminal.PendingKeys(), 0u);
  EXPECT_TRUE(run.folder.Read("INDEX.MME") == expected);
  EXPECT_EQ(run.folder.Read("VSSL.REP"),
            vssl_test::Header() + TestReplaceLine("Tofu", "Beef") + TestReplaceLine("Seitan", ""));
}

}  // namespace
