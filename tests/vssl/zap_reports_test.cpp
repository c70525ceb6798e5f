/*
 * Runs the program's processing on two small databases and checks what it leaves behind: the two
 * reports against stored fixtures, the rewritten indexes and their backups, the summary screen and
 * the replace list. ReportRun writes the input files and queues the keys for the two questions the
 * pickers ask; a test may add further files before it calls Run. The expected indexes are built
 * from the same recipes with just the changed categories replaced, so a byte that differs
 * elsewhere fails the comparison too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "program_run.h"
#include "vssl_profile.h"
#include "vssl_test_data.h"

namespace {

// Takes the root from the environment, or tests below the current folder when the variable is
// unset. A fixture that cannot be opened fails the test here and yields no lines.
std::vector<std::string> Fixture(const std::string& name) {
  const char* root = std::getenv("RU_FIXTURES");
  std::ifstream in(std::string(root ? root : "tests") + "/fixtures/vssl/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Soups is the fourth name, which is why the script presses Down four times. None is listed too,
// so it counts as a valid category.
const std::vector<std::string> kTable = {"Beef", "Main dish", "Pork", "Soups", "None", "Breads"};

// Two folders on page 1: zapped and unchanged recipes, flagged ones, "None" in slot 0 and in
// slot 2, and enough recipes in the second for numbers with a thousands comma.
struct ReportRun {
  ReportRun() {
    run.folder.MakeFolder("MM1");
    run.folder.MakeFolder("MM2");
    run.folder.MakeFolder("OUT");
    mm1 = {{"Beef Stew", {"Beef", "Main dish"}},
           {"Onion Soup", {"Soups", "soups"}},
           {"Plain Bread", {}},
           {"Split Pea Soup", {"None"}},
           {"Flagged Soup", {}, 30000},
           {"Chop Suey", {"Oriental", "", "Pork"}},
           {"Trail Mix", {"Pork", "Beef", "None"}}};
    // With the 7 recipes of the first folder this makes the 1,212 of the summary.
    for (int n = 1; n <= 1205; ++n) mm2.push_back({"Stew " + std::to_string(n), {"Beef"}});
    mm2[1200] = {"A title that fills every one of the sixty columns of its fie", {"beef", "Beef"}};
    mm2[1203] = {"Nothing but negative", {}, 32768};
    // The four extra bytes do not make up a record and must be gone once the index is rewritten.
    run.folder.Write("MM1/INDEX.MME", TestIndex(mm1) + "tail");
    run.folder.Write("MM2/INDEX.MME", TestIndex(mm2));
    run.folder.Write("MM1/CATFILE.MME", TestCategoryFile(kTable));
    run.folder.Write("MM2/CATFILE.MME", TestCategoryFile(kTable));
    run.folder.Write("VSSL.REP",
                     vssl_test::Header() + vssl_test::ReplaceLine("Oriental", "Main dish"));
    run.folder.Write("VSSL.PRM",
                     SettingsText(OptionLetters("YYYNYYY"), "OUT\\", {"MM1\\", "MM2\\"}));
    // Two pickers: "soups" is learned as the table's "Soups", "beef" is skipped (and then
    // repaired by its letter case).
    StartProcessing(run.terminal);
    for (int i = 0; i < 4; ++i) run.terminal.Key(keys::kDown);
    run.terminal.Key(keys::kEnter).Key(keys::kEnter);
  }
  ProgramRun run{VosselProfile()};
  std::vector<TestRecipe> mm1, mm2;
};

TEST(ZapReports, CatAndNoCatMatchTheirFixtures) {
  ReportRun r;
  ASSERT_EQ(r.run.Run(), 0);
  std::string cat = r.run.folder.Read("OUT/CAT.TXT");
  std::string nocat = r.run.folder.Read("OUT/NOCAT.TXT");
  EXPECT_EQ(SplitCrLf(cat), Fixture("cat.txt"));
  EXPECT_EQ(SplitCrLf(nocat), Fixture("nocat.txt"));
  for (const std::string* text : {&cat, &nocat}) {
    EXPECT_EQ(text->substr(text->size() - 2), "\r\n");
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'),
              std::count(text->begin(), text->end(), '\r'));
  }
}

TEST(ZapReports, IndexesAreRewrittenWithTheOldOnesKept) {
  ReportRun r;
  // Must be read before the run, which replaces both files.
  std::string oldMm1 = r.run.folder.Read("MM1/INDEX.MME");
  std::string oldMm2 = r.run.folder.Read("MM2/INDEX.MME");
  r.run.folder.Write("MM2/INDEX.BAK", "an older backup");
  // Longer than the new index of 1,205 recipes, so leftover bytes would show in the last
  // comparison if the file were not emptied first.
  r.run.folder.Write("MM2/INDEX.NEW", std::string(634 * 2000, 'x'));  // left by a broken run
  ASSERT_EQ(r.run.Run(), 0);
  EXPECT_EQ(r.run.folder.Read("MM1/INDEX.BAK"), oldMm1);
  EXPECT_EQ(r.run.folder.Read("MM2/INDEX.BAK"), oldMm2);
  EXPECT_FALSE(r.run.folder.Exists("MM1/INDEX.NEW"));
  EXPECT_FALSE(r.run.folder.Exists("MM2/INDEX.NEW"));

  std::vector<TestRecipe> want = r.mm1;
  // Soups and soups have become one name; further down, Oriental has turned into Main dish and the
  // gap after it is closed.
  want[1].categories = {"Soups"};
  want[2].categories = {"None"};
  want[4].categories = {"None"};
  want[5].categories = {"Main dish", "Pork"};
  std::string mm1 = r.run.folder.Read("MM1/INDEX.MME");
  EXPECT_EQ(mm1, TestIndex(want)) << "the partial record is not carried over; all else is";
  std::vector<TestRecipe> want2 = r.mm2;
  want2[1200].categories = {"Beef"};
  want2[1203].categories = {"None"};
  EXPECT_EQ(r.run.folder.Read("MM2/INDEX.MME"), TestIndex(want2));
}

TEST(ZapReports, SummaryNamesTheFilesAndTheShare) {
  ReportRun r;
  ASSERT_EQ(r.run.Run(), 0);
  EXPECT_EQ(r.run.Row(5),
            "A list of recipes with no categories have been saved in: OUT\\NOCAT.TXT" +
                std::string(10, ' '));
  EXPECT_EQ(r.run.Text(8, 1, 46), "In your Meal-Master (tm) 8.0x database(s)  ...");
  // Four recipes change in the first folder and two in the second; 6 / 1,212 is 0.495 percent,
  // shown as 0.50.
  EXPECT_EQ(r.run.Text(10, 1, 70),
            "6 out of 1,212 recipes (i.e.:  0.50 %) had their categories zapped.   ");
  EXPECT_EQ(r.run.Text(12, 1, 40), "A report has been saved in: OUT\\CAT.TXT ");
  EXPECT_TRUE(r.run.terminal.Finished());
  // The skipped beef leaves no pair.
  EXPECT_EQ(r.run.folder.Read("VSSL.REP"), vssl_test::Header() +
                                               vssl_test::ReplaceLine("Oriental", "Main dish") +
                                               vssl_test::ReplaceLine("soups", "Soups"));
}

}  // namespace
