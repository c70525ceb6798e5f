// A dry run of vssl and of tndr over databases of tricky titles and categories: every file of the
// databases, the settings and the replace list stays byte for byte as it was, with its
// modification time, and nothing is left but the reports; those are the reports the real run then
// writes, byte for byte, and the summary is the real run's with the dry run's line after it. Where
// the real run would fail or find a folder in use, the dry run ends with its status and changes
// nothing either; its JSON summary has the real run's figures, marked as a dry run's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "batch_run.h"
#include "recipe_data.h"
#include "summary.h"
#include "tndr_profile.h"
#include "tree_snapshot.h"
#include "vssl_profile.h"
#include "whole_run.h"

namespace {

namespace fs = std::filesystem;
using reliability::IndexBytes;

struct Case {
  const char* name;
  std::function<ProgramProfile()> profile;
  std::vector<std::string> options;   // every step and every rule
  std::vector<std::string> listOnly;  // the list alone, of the indexes as they stand
  std::vector<std::string> reports;   // in OUT, the list last
};

std::vector<Case> Cases() {
  const std::string filter = "_" + std::string(14, ' ');
  return {{"vssl",
           VsslProfile,
           OptionLetters("YYYYYYY"),
           OptionLetters("YNYYYYY"),
           {"CAT.TXT", "NOCAT.TXT"}},
          {"tndr",
           TndrProfile,
           {"Y", "Y", "Y", "N", "Y", "Y", filter},
           {"Y", "N", "Y", "N", "Y", "Y", filter},
           {"TITLES.TXT"}}};
}

// The folders every rewrite changes something in: titles with CR LF, "and", "&", tildes, doubled
// blanks and filtered characters; unknown, invalid, repeated and miscased categories and none; a
// recipe flagged for deletion; an earlier backup and a stale INDEX.NEW; a database of no recipe
// and without a category table; an index with a partial record after its last; and a replace
// list whose header a real run writes again.
void LayDown(const TempFolder& folder, const ProgramProfile& profile,
             const std::vector<std::string>& options) {
  folder.MakeFolder("OUT");
  folder.Write("SOUPS/INDEX.MME", IndexBytes({{"Onion  Soup", {"Soups", "Soups", "Veg"}},
                                              {"Bean~ Bacon & Ham Soup", {"soups", "Pork"}},
                                              {"  \x82pinards \"Gratin\"", {"L\x82gumes"}},
                                              {"Zucchini Bread_", {}},
                                              {"Chili and Beans\r\n", {"Mains", "Old Stuff"}},
                                              {"Gone  Soup", {}, 30000},
                                              {"Bogus Stew", {"Bogus"}}}));
  folder.Write("SOUPS/CATFILE.MME", TestCategoryFile({"Soups", "Mains", "Pork", "Veg"}));
  folder.Write("SOUPS/INDEX.BAK", IndexBytes({{"An Older Index", {"Soups"}}}));
  folder.Write("MAINS/INDEX.MME", IndexBytes({{"apple pie", {"Desserts"}},
                                              {"Apple Pie", {"DESSERTS", "None"}},
                                              {"Crab Cakes", {"Seafood", "Seafood"}},
                                              {"Fish and Chips", {"None", "Seafood"}}}));
  folder.Write("MAINS/CATFILE.MME", TestCategoryFile({"Desserts", "Seafood"}));
  folder.Write("MAINS/INDEX.NEW", "left by a run cut short");
  folder.Write("EMPTY/INDEX.MME", IndexBytes({}));
  folder.Write("TAIL/INDEX.MME",
               IndexBytes({{"Tail and Tip", {}}, {"Head~ Tail", {"Mains"}}}) + "part of a record");
  folder.Write("TAIL/CATFILE.MME", TestCategoryFile({"Mains"}));
  folder.Write("VSSL.REP", TestReplaceLine("oldcat", "newcat") +
                               TestReplaceLine("Old Stuff", "Mains") +
                               TestReplaceLine("L\x82gumes", ""));
  folder.Write(profile.settingsFile,
               SettingsText(options, "OUT\\", {"SOUPS\\", "MAINS\\", "EMPTY\\", "TAIL\\"}));
}

using Times = std::map<std::string, fs::file_time_type>;

Times TimesOf(const std::string& root) {
  Times times;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      times[fs::relative(entry.path(), root).generic_string()] = entry.last_write_time();
  return times;
}

// The names of the files that are not the same in both.
std::vector<std::string> Differences(const TreeSnapshot& a, const TreeSnapshot& b) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names.push_back(name);
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names.push_back(name);
  return names;
}

// The tree a dry run must leave: the one before it with the reports written.
TreeSnapshot WithReports(TreeSnapshot before, const TreeSnapshot& after, const Case& c) {
  for (const std::string& report : c.reports)
    if (const std::string* bytes = FileIn(after, "OUT/" + report)) before["OUT/" + report] = *bytes;
  return before;
}

TEST(DryRun, ChangesNoDatabaseAndWritesTheReportsTheRealRunThenWrites) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    BatchRun run(c.profile());
    LayDown(run.folder, run.profile, c.options);
    const TreeSnapshot before = SnapshotTree(run.folder.Path());
    const Times times = TimesOf(run.folder.Path());
    run.options.dryRun = true;
    ASSERT_EQ(run.Run(), 0) << run.err.str();
    const TreeSnapshot dry = SnapshotTree(run.folder.Path());
    const Times dryTimes = TimesOf(run.folder.Path());
    for (const std::string& report : c.reports)
      ASSERT_NE(FileIn(dry, "OUT/" + report), nullptr) << report << " not written";
    EXPECT_EQ(Differences(WithReports(before, dry, c), dry), std::vector<std::string>{});
    for (const auto& [name, time] : times)
      EXPECT_TRUE(dryTimes.at(name) == time) << name << " was written to";
    std::vector<std::string> dryOut = run.OutLines();

    run.out.str("");
    run.err.str("");
    run.options.dryRun = false;
    ASSERT_EQ(run.Run(), 0) << run.err.str();
    const TreeSnapshot real = SnapshotTree(run.folder.Path());
    // What the dry run had to keep from changing, the real run changed.
    for (const char* folder : {"SOUPS", "MAINS", "TAIL"}) {
      std::string index = std::string(folder) + "/INDEX.MME";
      EXPECT_NE(real.at(index), before.at(index)) << folder << " not rewritten";
      EXPECT_EQ(real.at(std::string(folder) + "/INDEX.BAK"), before.at(index)) << folder;
    }
    for (const std::string& report : c.reports) {
      const std::string& dryReport = dry.at("OUT/" + report);
      const std::string& realReport = real.at("OUT/" + report);
      EXPECT_TRUE(dryReport == realReport)
          << report << ": " << FirstDifference(dryReport, realReport);
    }
    std::vector<std::string> realOut = run.OutLines();
    realOut.push_back(kDryRunLine);
    EXPECT_EQ(dryOut, realOut);

    // The list was made from the rewritten indexes: one of the indexes as they stood differs.
    BatchRun old(c.profile());
    LayDown(old.folder, old.profile, c.listOnly);
    ASSERT_EQ(old.Run(), 0) << old.err.str();
    EXPECT_NE(old.folder.Read("OUT/" + c.reports.back()), dry.at("OUT/" + c.reports.back()));
  }
  // vssl's real run wrote the replace list's header and made the missing category table.
  BatchRun vssl(VsslProfile());
  LayDown(vssl.folder, vssl.profile, Cases()[0].options);
  const std::string list = vssl.folder.Read("VSSL.REP");
  ASSERT_EQ(vssl.Run(), 0) << vssl.err.str();
  EXPECT_NE(vssl.folder.Read("VSSL.REP"), list);
  EXPECT_TRUE(vssl.folder.Exists("EMPTY/CATFILE.MME"));
}

// Past 99,999 the recipe numbers are written whole, in CAT.TXT, NOCAT.TXT and TITLES.TXT alike.
TEST(DryRun, ReportsTheRealRunsRecipeNumbersPast99999) {
  constexpr int kRecipes = 100'050;
  std::vector<TestRecipe> recipes;
  recipes.reserve(kRecipes);
  for (int n = 1; n <= kRecipes; ++n)
    recipes.push_back({"Stew  No~ " + std::to_string((n * 7919) % kRecipes),
                       n > 99'990 ? std::vector<std::string>{"Stews", "stews"}
                                  : std::vector<std::string>{"Stews"}});
  const std::string index = IndexBytes(recipes);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    BatchRun run(c.profile());
    run.folder.MakeFolder("OUT");
    run.folder.Write("BIG/INDEX.MME", index);
    run.folder.Write("BIG/CATFILE.MME", TestCategoryFile({"Stews"}));
    run.folder.Write(run.profile.settingsFile, SettingsText(c.options, "OUT\\", {"BIG\\"}));
    std::map<std::string, std::string> dry;
    for (bool dryRun : {true, false}) {
      run.options.dryRun = dryRun;
      ASSERT_EQ(run.Run(), 0) << run.err.str();
      for (const std::string& report : c.reports) {
        std::string bytes = run.folder.Read("OUT/" + report);
        if (dryRun) {
          dry[report] = bytes;
        } else {
          EXPECT_TRUE(dry[report] == bytes)
              << report << ": " << FirstDifference(dry[report], bytes);
        }
      }
    }
    EXPECT_NE(dry[c.reports.front()].find("%100,0"), std::string::npos);
  }
}

TEST(DryRun, ItsJsonSummaryIsTheRealRunsMarkedAsADryRunWithNoIndexRewritten) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    BatchRun run(c.profile());
    LayDown(run.folder, run.profile, c.options);
    run.options.summary = SummaryForm::kJson;
    run.options.dryRun = true;
    ASSERT_EQ(run.Run(), 0) << run.err.str();
    nlohmann::json dry = nlohmann::json::parse(run.out.str());
    run.out.str("");
    run.options.dryRun = false;
    ASSERT_EQ(run.Run(), 0) << run.err.str();
    nlohmann::json real = nlohmann::json::parse(run.out.str());

    EXPECT_EQ(dry["dry_run"], true);
    EXPECT_FALSE(real.contains("dry_run"));
    ASSERT_EQ(dry["databases"].size(), 4u);
    for (nlohmann::json& database : dry["databases"]) {
      EXPECT_EQ(database["index_rewritten"], false) << database;
      database["index_rewritten"] = true;
    }
    dry.erase("dry_run");
    EXPECT_EQ(dry, real);
  }
}

TEST(DryRun, EndsAsTheRealRunWouldAndChangesNothingThen) {
  struct Fault {
    const char* name;
    int status;
    std::function<void(const TempFolder&)> make;
    bool folderInUse = false;  // MAINS, by another program
    bool vsslOnly = false;
  };
  const std::vector<Fault> faults = {
      {"a write-protected index", 1,
       [](const TempFolder& folder) { folder.SetMode("SOUPS/INDEX.MME", 0444); }},
      {"no output folder", 1,
       [](const TempFolder& folder) { fs::remove_all(folder.PathOf("OUT")); }},
      {"a folder in use", 75, [](const TempFolder&) {}, true},
      {"a damaged replace list", 1,
       [](const TempFolder& folder) { folder.Write("VSSL.REP", std::string(52, 'x')); }, false,
       true},
  };
  for (const Case& c : Cases()) {
    for (const Fault& fault : faults) {
      if (fault.vsslOnly && std::string(c.name) != "vssl") continue;
      SCOPED_TRACE(std::string(c.name) + ", " + fault.name);
      auto runOnce = [&](bool dryRun, TreeSnapshot* before, TreeSnapshot* after) {
        BatchRun run(c.profile());
        LayDown(run.folder, run.profile, c.options);
        fault.make(run.folder);
        HostFileSystem other(run.folder.Path());
        std::unique_ptr<FolderLock> held;
        if (fault.folderInUse) held = other.LockFolder("MAINS\\", LockKind::kShared);
        if (before) *before = SnapshotTree(run.folder.Path());
        run.options.dryRun = dryRun;
        int status = run.Run();
        if (after) *after = SnapshotTree(run.folder.Path());
        return status;
      };
      TreeSnapshot before, after;
      EXPECT_EQ(runOnce(true, &before, &after), fault.status);
      EXPECT_EQ(runOnce(false, nullptr, nullptr), fault.status);
      EXPECT_EQ(Differences(WithReports(before, after, c), after), std::vector<std::string>{});
    }
  }
}

}  // namespace
