// The restore: after a real run the indexes from before it come back byte for byte, and a second
// restore gives back the new ones; a folder that cannot be restored is named and left as it is
// while the others are restored; a folder in use by another program stops it before anything
// changes; and a failure at any file operation leaves every folder with one index or the other
// and the other as its backup, or as a swap cut short that the path check tells of.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "batch_run.h"
#include "error_code.h"
#include "failing_file_system.h"
#include "path_validation.h"
#include "program.h"
#include "recipe_data.h"
#include "tndr_profile.h"
#include "tree_snapshot.h"
#include "vssl_profile.h"

namespace {

using reliability::IndexBytes;

const std::vector<std::string> kFolders = {"SOUPS", "MAINS"};

struct Case {
  const char* name;
  std::function<ProgramProfile()> profile;
  std::vector<std::string> options;  // every index rewritten
};

std::vector<Case> Cases() {
  return {{"vssl", VsslProfile, {"Y", "Y", "Y", "Y", "Y", "Y", "Y"}},
          {"tndr", TndrProfile, {"N", "Y", "Y", "N", "Y", "Y", "_" + std::string(14, ' ')}}};
}

// A run of the program has rewritten two databases of tricky titles and categories: each
// folder's INDEX.MME is the new index, its INDEX.BAK the old one.
struct Rewritten {
  explicit Rewritten(const Case& c) : run(c.profile()) {
    run.folder.MakeFolder("OUT");
    run.folder.Write("SOUPS/INDEX.MME",
                     IndexBytes({{"Onion  Soup", {"Soups", "Soups", "Veg"}},
                                 {"Bean~ Bacon & Ham Soup", {"Soups", "Pork"}},
                                 {"  \x82pinards \"Gratin\"", {"L\x82gumes"}},
                                 {"Zucchini Bread_", {}},
                                 {"Chili and Beans\r\n", {"Mains", "Old Stuff"}}}));
    run.folder.Write("SOUPS/CATFILE.MME", TestCategoryFile({"Soups", "Mains", "Pork"}));
    run.folder.Write("MAINS/INDEX.MME", IndexBytes({{"apple pie", {"Desserts"}},
                                                    {"Apple Pie", {"DESSERTS", "None"}},
                                                    {"Crab Cakes", {"Seafood", "Seafood"}}}));
    run.folder.Write("MAINS/CATFILE.MME", TestCategoryFile({"Desserts", "Seafood"}));
    run.folder.Write(run.profile.settingsFile,
                     SettingsText(c.options, "OUT\\", {"SOUPS\\", "MAINS\\"}));
    before = SnapshotTree(run.folder.Path());
    status = run.Run();
    after = SnapshotTree(run.folder.Path());
    run.out.str("");
    run.err.str("");
    run.options.restore = true;
  }
  // The files the run left, without running it again.
  Rewritten(const Case& c, const Rewritten& done)
      : run(c.profile()), status(done.status), before(done.before), after(done.after) {
    for (const auto& [path, bytes] : after) run.folder.Write(path, bytes);
    run.options.restore = true;
  }
  const std::string& Old(const std::string& folder) const {
    return before.at(folder + "/INDEX.MME");
  }
  const std::string& New(const std::string& folder) const {
    return after.at(folder + "/INDEX.MME");
  }

  BatchRun run;
  int status = -1;
  TreeSnapshot before, after;
};

// The files of a folder's index, as they stand.
struct IndexFiles {
  const std::string *index, *backup, *fresh;
};

IndexFiles FilesOf(const TreeSnapshot& tree, const std::string& folder) {
  return {FileIn(tree, folder + "/INDEX.MME"), FileIn(tree, folder + "/INDEX.BAK"),
          FileIn(tree, folder + "/INDEX.NEW")};
}

bool Is(const std::string* file, const std::string& bytes) {
  return file && *file == bytes;
}

bool Named(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string RestoredLine(const std::string& folder) {
  return folder + "\\INDEX.MME restored from INDEX.BAK, which holds the index it replaced";
}

TEST(Restore, AfterARunTheOldIndexesComeBackAndASecondRestoreGivesTheNewOnes) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Rewritten db(c);
    ASSERT_EQ(db.status, 0) << db.run.err.str();
    db.run.folder.SetMode("MAINS/INDEX.MME", 0640);
    for (const std::string& folder : kFolders)
      ASSERT_NE(db.Old(folder), db.New(folder)) << folder << " was not rewritten";

    ASSERT_EQ(db.run.Run(), 0) << db.run.err.str();
    TreeSnapshot restored = SnapshotTree(db.run.folder.Path());
    for (const std::string& folder : kFolders) {
      IndexFiles files = FilesOf(restored, folder);
      EXPECT_TRUE(Is(files.index, db.Old(folder))) << folder;
      EXPECT_TRUE(Is(files.backup, db.New(folder))) << folder;
      EXPECT_EQ(files.fresh, nullptr) << folder;
    }
    // The restored index has the rights of the one it replaced; nothing else changed.
#ifndef _WIN32
    EXPECT_EQ(db.run.folder.Mode("MAINS/INDEX.MME"), 0640u);
#endif
    for (const auto& [path, bytes] : db.after)
      EXPECT_TRUE(path.find("/INDEX.") != std::string::npos || Is(FileIn(restored, path), bytes));
    EXPECT_EQ(restored.size(), db.after.size());
    EXPECT_EQ(db.run.OutLines(),
              (std::vector<std::string>{RestoredLine("SOUPS"), RestoredLine("MAINS"),
                                        "2 of 2 database folders restored."}));

    ASSERT_EQ(db.run.Run(), 0) << db.run.err.str();
    TreeSnapshot again = SnapshotTree(db.run.folder.Path());
    EXPECT_TRUE(again == db.after) << "a second restore did not give back the run's indexes";
  }
}

TEST(Restore, AFolderThatCannotBeRestoredIsNamedAndLeftAsItIsTheOthersAreRestored) {
  struct Unrestorable {
    const char* problem;
    std::function<void(const TempFolder&)> make;  // of SOUPS, after the run
  };
  auto backup = [](std::string bytes) {
    return [bytes](const TempFolder& folder) { folder.Write("SOUPS/INDEX.BAK", bytes); };
  };
  const std::vector<Unrestorable> cases = {
      {"no INDEX.BAK",
       [](const TempFolder& folder) { std::remove(folder.PathOf("SOUPS/INDEX.BAK").c_str()); }},
      {"INDEX.BAK is not a whole number of records (635 bytes)", backup(std::string(635, 'x'))},
      {"INDEX.BAK is not a whole number of records (0 bytes)", backup("")},
      {"[INDEX.NEW ready, INDEX.BAK kept]: rename one of them to INDEX.MME",
       [](const TempFolder& folder) {
         std::rename(folder.PathOf("SOUPS/INDEX.MME").c_str(),
                     folder.PathOf("SOUPS/INDEX.NEW").c_str());
       }},
      {"no INDEX.MME",
       [](const TempFolder& folder) { std::remove(folder.PathOf("SOUPS/INDEX.MME").c_str()); }},
      {"INDEX.MME is read-only",
       [](const TempFolder& folder) { folder.SetMode("SOUPS/INDEX.MME", 0444); }},
  };
  for (const Case& c : Cases()) {
    for (const Unrestorable& u : cases) {
      SCOPED_TRACE(std::string(c.name) + ": " + u.problem);
      Rewritten db(c);
      ASSERT_EQ(db.status, 0) << db.run.err.str();
      u.make(db.run.folder);
      TreeSnapshot before = SnapshotTree(db.run.folder.Path());
      EXPECT_EQ(db.run.Run(), 1);
      TreeSnapshot after = SnapshotTree(db.run.folder.Path());
      for (const char* name : {"SOUPS/INDEX.MME", "SOUPS/INDEX.BAK", "SOUPS/INDEX.NEW"}) {
        const std::string* was = FileIn(before, name);
        const std::string* is = FileIn(after, name);
        EXPECT_TRUE(was ? Is(is, *was) : !is) << name << " changed";
      }
      EXPECT_TRUE(Is(FileIn(after, "MAINS/INDEX.MME"), db.Old("MAINS")));
      EXPECT_TRUE(Is(FileIn(after, "MAINS/INDEX.BAK"), db.New("MAINS")));
      std::vector<std::string> err = db.run.ErrLines();
      EXPECT_NE(std::find(err.begin(), err.end(),
                          db.run.profile.CommandName() +
                              ": Database File  1: SOUPS\\ not restored: " + u.problem),
                err.end())
          << db.run.err.str();
      ASSERT_FALSE(db.run.OutLines().empty());
      EXPECT_EQ(db.run.OutLines().back(), "1 of 2 database folders restored.");
    }
  }
}

TEST(Restore, AFolderInUseByAnotherProgramStopsItBeforeAnythingChanges) {
  Rewritten db(Cases()[1]);
  ASSERT_EQ(db.status, 0) << db.run.err.str();
  HostFileSystem other(db.run.folder.Path());
  auto lock = other.LockFolder("MAINS\\", LockKind::kShared);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(db.run.Run(), 75);
  EXPECT_TRUE(SnapshotTree(db.run.folder.Path()) == db.after);
  EXPECT_EQ(db.run.ErrLines(),
            (std::vector<std::string>{"tndr: Database File  2: MAINS\\ [In use by another program]",
                                      "tndr: nothing was restored"}));
  EXPECT_TRUE(db.run.out.str().empty());
}

// Each file operation of a restore fails in turn. Whatever it hit, each folder holds one of its
// indexes as INDEX.MME and the other as INDEX.BAK (beside a leftover INDEX.NEW at most, which
// the next rebuild discards), or stands between the swap's renames; the run says it failed, or else
// did it all (a failure it may pass over, such as the current folder's lock), and names no folder
// restored that is not.
TEST(Restore, AFailureAtAnyOperationLeavesEveryFolderWithOneIndexAndTheOther) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Rewritten first(c);
    ASSERT_EQ(first.status, 0) << first.run.err.str();
    std::uint64_t operations = 0;
    {
      Rewritten db(c, first);
      FailingFileSystem failing(db.run.files);
      ASSERT_EQ(db.run.RunOn(failing), 0);
      operations = failing.Operations();
    }
    // The restore takes every failure alike, whatever its code.
    for (std::uint64_t k = 1; k <= operations; ++k) {
      SCOPED_TRACE("operation " + std::to_string(k));
      Rewritten db(c, first);
      FailingFileSystem failing(db.run.files);
      failing.FailAt(k, ErrorCode::kDiskFull);
      int status = db.run.RunOn(failing);
      ASSERT_TRUE(failing.Failed());
      TreeSnapshot after = SnapshotTree(db.run.folder.Path());
      for (const std::string& folder : kFolders) {
        IndexFiles files = FilesOf(after, folder);
        const std::string &made = db.New(folder), &old = db.Old(folder);
        bool restored = Is(files.index, old) && Is(files.backup, made) && !files.fresh;
        bool asBefore = Is(files.index, made) && Is(files.backup, old);
        // A folder flush that fails between the renames stops the swap there, as the path
        // check explains: the restored index whole as INDEX.NEW, the other as INDEX.BAK.
        bool cutShort = !files.index && Is(files.backup, made) && Is(files.fresh, old);
        EXPECT_TRUE(restored || asBefore || cutShort) << folder;
        bool said = status == 0 || Named(db.run.OutLines(), RestoredLine(folder));
        EXPECT_TRUE(restored || !said) << folder << " not restored";
      }
    }
  }
}

// A swap whose second rename fails, and whose way back fails too, stands between its renames:
// the index it had as INDEX.BAK, the restored one whole as INDEX.NEW, as the path check tells.
TEST(Restore, ASwapThatCanGoNeitherOnNorBackStandsAsASwapCutShort) {
  Rewritten db(Cases()[1]);
  ASSERT_EQ(db.status, 0) << db.run.err.str();
  FailingFileSystem failing(
      db.run.files, [](const std::string& operation, const std::string& path) {
        return operation == "rename" && path.find("SOUPS") != std::string::npos
                   ? ErrorCode::kDeviceIoError
                   : 0;
      });
  EXPECT_EQ(db.run.RunOn(failing), 1);
  TreeSnapshot after = SnapshotTree(db.run.folder.Path());
  IndexFiles soups = FilesOf(after, "SOUPS");
  EXPECT_EQ(soups.index, nullptr);
  EXPECT_TRUE(Is(soups.backup, db.New("SOUPS")));
  EXPECT_TRUE(Is(soups.fresh, db.Old("SOUPS")));
  Program program(db.run.profile, db.run.terminal, db.run.files);
  EXPECT_TRUE(SwapCutShort(program, "SOUPS\\"));
  EXPECT_TRUE(Is(FilesOf(after, "MAINS").index, db.Old("MAINS")));
  EXPECT_EQ(db.run.OutLines(),
            (std::vector<std::string>{RestoredLine("MAINS"), "1 of 2 database folders restored."}));
}

// The JSON form of a restore names each folder with its outcome, in the order of the run.
TEST(Restore, TheJsonSummaryNamesEachFolderAndWhatStoppedIt) {
  Rewritten db(Cases()[0]);
  ASSERT_EQ(db.status, 0) << db.run.err.str();
  std::remove(db.run.folder.PathOf("MAINS/INDEX.BAK").c_str());
  db.run.options.summary = SummaryForm::kJson;
  EXPECT_EQ(db.run.Run(), 1);
  std::vector<std::string> out = db.run.OutLines();
  ASSERT_EQ(out.size(), 1u) << db.run.out.str();
  nlohmann::ordered_json summary = nlohmann::ordered_json::parse(out[0]);
  ASSERT_TRUE(summary["version"].is_string());
  nlohmann::ordered_json want = {
      {"program", "vssl"},
      {"version", summary["version"]},
      {"restore", true},
      {"databases",
       {{{"folder", "SOUPS\\"}, {"path", db.run.folder.HostPathOf("SOUPS")}, {"restored", true}},
        {{"folder", "MAINS\\"},
         {"path", db.run.folder.HostPathOf("MAINS")},
         {"restored", false},
         {"problem", "no INDEX.BAK"}}}},
      {"totals", {{"databases_restored", 1}, {"databases_not_restored", 1}}},
      {"files", nlohmann::ordered_json::array()}};
  EXPECT_EQ(summary.dump(), want.dump());
}

}  // namespace
