// Links, pipes and folders planted where the programs keep their files, one folder under
// several names, a second file of the index's name in another case, kept modes, and swaps cut
// short: whatever is planted, every index is its old or its complete new self, the old one is
// the backup beside a new one, nothing outside the case's folders changes, and the screen says
// what happened.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "case_layout.h"
#include "tree_snapshot.h"

namespace {

using reliability::CaseRun;
using reliability::Tool;

// Paths as a snapshot of the case's root gives them, with forward slashes and none at the end,
// since RunCases appends "/INDEX.MME" to each.
const std::vector<std::string> kDatabases = {"cur/SOUPS", "cur/MAINS"};

// A file's bytes in a snapshot; a missing one reads as a text no index holds.
std::string Bytes(const TreeSnapshot& snapshot, const std::string& path) {
  const std::string* bytes = FileIn(snapshot, path);
  // Two missing files therefore compare equal. The case between the renames relies on it: SOUPS
  // has no INDEX.MME before the run or after it, and that counts as unchanged.
  return bytes ? *bytes : "(none)";
}

// What a case must end in.
struct Outcome {
  // The exit status alone can't tell the first two kinds apart, as both end with 0. RunCases
  // separates them by the keys left unread: one after a completed run, none after a refusal at the
  // path check.
  enum Kind { kCompletes, kRefusedAtTheCheck, kReport } kind;
  // When empty, no screen is searched.
  std::string text;  // shown on some screen of the run
};

Outcome Completes(std::string text = "") {
  return {Outcome::kCompletes, std::move(text)};
}
Outcome Refused(std::string text) {
  return {Outcome::kRefusedAtTheCheck, std::move(text)};
}
Outcome Report(std::string text) {
  return {Outcome::kReport, std::move(text)};
}

// The tables below fill this by position, so the order of the fields matters. The plant gets a
// root that already holds the tool's whole layout and may change or remove files in it.
struct Case {
  Tool tool;
  const char* what;
  std::function<void(const TempFolder&)> plant;
  Outcome outcome;
};

// The indexes a clean run of the tool leaves.
TreeSnapshot CleanIndexes(Tool tool) {
  TempFolder root;
  reliability::WriteLayout(root, tool);
  CaseRun run = reliability::RunCase(root, tool);
  // An ASSERT can't be used in a function that returns a value, so after a failed clean run the
  // snapshot is still returned and the cases go on to compare with it.
  EXPECT_EQ(run.status, 0) << run.LastFrame();
  return SnapshotTree(root.Path());
}

// Runs each case in a fresh root and compares the tree before and after it with what a clean run
// of the same tool leaves.
void RunCases(const std::vector<Case>& cases) {
  std::map<Tool, TreeSnapshot> clean;
  // One clean run per tool serves all its cases. A tool absent from AllTools would get an empty
  // snapshot from clean[c.tool] further down.
  for (Tool tool : reliability::AllTools()) clean[tool] = CleanIndexes(tool);
  for (const Case& c : cases) {
    SCOPED_TRACE(reliability::NameOf(c.tool) + ": " + c.what);
    TempFolder root;
    reliability::WriteLayout(root, c.tool);
    c.plant(root);
    // Taken after the planting, so that what was planted belongs to the old state and isn't
    // counted as a change made by the run.
    TreeSnapshot before = SnapshotTree(root.Path());
    CaseRun run = reliability::RunCase(root, c.tool);
    TreeSnapshot after = SnapshotTree(root.Path());
    // Holds for every kind of outcome. For a report it is the main check on the files, as the
    // switch then adds only the exit status.
    reliability::ExpectOldOrNew(before, after, clean[c.tool], kDatabases);
    switch (c.outcome.kind) {
      case Outcome::kCompletes:
        EXPECT_EQ(run.status, 0) << run.LastFrame();
        EXPECT_EQ(run.pendingKeys, 1u) << run.LastFrame();
        // Stricter than old or new: a completed run must leave the new index in both databases.
        // Comparing inside EXPECT_TRUE keeps whole index contents out of the failure message.
        for (const std::string& db : kDatabases)
          EXPECT_TRUE(Bytes(after, db + "/INDEX.MME") == Bytes(clean[c.tool], db + "/INDEX.MME"))
              << db << " is not as a clean run leaves it";
        break;
      case Outcome::kRefusedAtTheCheck:
        EXPECT_EQ(run.status, 0) << run.LastFrame();
        EXPECT_EQ(run.pendingKeys, 0u) << run.LastFrame();
        // Both databases must keep their old index, also the one whose folder had nothing wrong
        // with it.
        for (const std::string& db : kDatabases)
          EXPECT_TRUE(Bytes(after, db + "/INDEX.MME") == Bytes(before, db + "/INDEX.MME"))
              << db << " changed";
        break;
      case Outcome::kReport:
        EXPECT_EQ(run.status, 1) << run.LastFrame();
        break;
    }
    if (!c.outcome.text.empty()) {
      EXPECT_TRUE(run.Showed(c.outcome.text)) << "no \"" << c.outcome.text << "\":\n"
                                              << run.LastFrame();
    }
  }
}

// With the brackets it matches the notice of a refused path. The report cases look for the same
// words in the sentence "The error reported was".
const std::string kAccessError = "[Path / File access error]";

}  // namespace

TEST(HostileFiles, NoPlantedLinkPipeOrFolderLeadsOutsideOrLosesARecipe) {
  const Tool v = Tool::kVssl, t = Tool::kTndr, g = Tool::kGmlw;
  // A relative target is resolved from the folder that holds the link: from cur/SOUPS it takes
  // "../../elsewhere/target" to reach elsewhere in the root, from cur only "../elsewhere/target".
  // The inner lambda copies both strings because it runs long after this call has returned.
  auto link = [](std::string name, std::string target) {
    return [=](const TempFolder& root) { root.Link(name, target); };
  };
  // Opening a pipe normally waits for someone at its other end, and here nobody comes, so a run
  // that simply opened it would hang instead of reaching its outcome.
  auto pipe = [](std::string name) { return [=](const TempFolder& root) { root.MakePipe(name); }; };
  RunCases({
      {v, "INDEX.NEW a link outside", link("cur/SOUPS/INDEX.NEW", "../../elsewhere/target"),
       Completes()},
      {t, "INDEX.NEW a link outside", link("cur/SOUPS/INDEX.NEW", "../../elsewhere/target"),
       Completes()},
      {v, "INDEX.NEW a link to INDEX.MME", link("cur/SOUPS/INDEX.NEW", "INDEX.MME"), Completes()},
      {t, "INDEX.NEW a link to INDEX.MME", link("cur/SOUPS/INDEX.NEW", "INDEX.MME"), Completes()},
      {v, "INDEX.BAK a dangling link", link("cur/SOUPS/INDEX.BAK", "../../elsewhere/made"),
       Completes()},
      {t, "TMP001.TXT a link outside", link("cur/TMP001.TXT", "../elsewhere/target"), Completes()},
      {g, "TMP001.TXT a link to an index", link("cur/TMP001.TXT", "SOUPS/INDEX.MME"), Completes()},
      {t, "TMP001.SRT a link outside", link("cur/TMP001.SRT", "../elsewhere/target"), Completes()},
      {g, "TMP001.$$$ a link outside", link("cur/TMP001.$$$", "../elsewhere/target"), Completes()},
      {v, "VSSL.PR$ a link outside", link("cur/VSSL.PR$", "../elsewhere/target"), Completes()},
      {g, "GMLW.PR$ a dangling link", link("cur/GMLW.PR$", "../elsewhere/made"), Completes()},
      {t, "TMP001.TXT a pipe", pipe("cur/TMP001.TXT"), Completes()},
      {v, "VSSL.REP a link outside", link("cur/VSSL.REP", "../elsewhere/target"),
       Report("while working on VSSL.REP")},
      {v, "CATFILE.MME a dangling link", link("cur/SOUPS/CATFILE.MME", "../../elsewhere/made"),
       Report("while working on SOUPS\\CATFILE.MME")},
      {v, "CATFILE.MME a pipe", pipe("cur/MAINS/CATFILE.MME"),
       Report("The error reported was: \"Path / File access error\"")},
      {g, "colors.mmf a pipe", pipe("cur/colors.mmf"),
       Report("The error reported was: \"Path / File access error\"")},
      {t, "INDEX.MME a link outside", link("cur/MAINS/INDEX.MME", "../../elsewhere/target"),
       Refused(kAccessError)},
      {g, "INDEX.MME a folder",
       [](const TempFolder& root) {
         // The layout's index has to go first, as a folder can't be made under a name a file still
         // holds.
         std::remove(root.PathOf("cur/MAINS/INDEX.MME").c_str());
         root.MakeFolder("cur/MAINS/INDEX.MME");
       },
       Refused(kAccessError)},
      {v, "CAT.TXT a link outside", link("cur/OUT/CAT.TXT", "../../elsewhere/target"),
       Refused(kAccessError)},
      {g, "DUPES.TXT a dangling link", link("cur/OUT/DUPES.TXT", "../../elsewhere/made"),
       Refused(kAccessError)},
      {t, "TITLES.TXT a pipe", pipe("cur/OUT/TITLES.TXT"), Refused(kAccessError)},
  });
}

TEST(HostileFiles, OneFolderIsOneFolderAndTheIndexKeepsItsRights) {
  const Tool v = Tool::kVssl, t = Tool::kTndr, g = Tool::kGmlw;
  // The layout's settings name SOUPS\ and MAINS\; these add a third slot.
  auto thirdSlot = [](Tool tool, std::string text) {
    return [=](const TempFolder& root) {
      std::string name = "cur/" + reliability::ProfileOf(tool).settingsFile;
      std::string settings = root.Read(name);
      std::string mains = "MAINS\\\r\n";
      settings.replace(settings.find(mains) + mains.size(), 2, text + "\r\n");
      root.Write(name, settings);
    };
  };
  auto both = [](auto a, auto b) {
    return [=](const TempFolder& root) {
      a(root);
      b(root);
    };
  };
  auto mode = [](std::string name, unsigned bits) {
    return [=](const TempFolder& root) { root.SetMode(name, bits); };
  };
  // The whole-path case calls thirdSlot inside its own lambda, because the root's path is known
  // only once RunCases has made the folder.
  RunCases({
      {v, "SOUPS\\ again as .\\SOUPS\\", thirdSlot(v, ".\\SOUPS\\"), Refused("[Duplicate Path]")},
      {t, "SOUPS\\ again through a link",
       both(thirdSlot(t, "ALIAS\\"), [](const TempFolder& r) { r.Link("cur/ALIAS", "SOUPS"); }),
       Refused("[Duplicate Path]")},
      {g, "SOUPS\\ again by its whole path",
       [&](const TempFolder& r) { thirdSlot(g, r.PathOf("cur/SOUPS") + "/")(r); },
       Refused("[Duplicate Path]")},
      {v, "index.mme beside INDEX.MME",
       [](const TempFolder& r) { r.Write("cur/SOUPS/index.mme", "unrelated"); }, Completes()},
      {t, "index.mme beside INDEX.MME",
       [](const TempFolder& r) { r.Write("cur/SOUPS/index.mme", "unrelated"); }, Completes()},
      // Found at the check, so that not even the folder before it is rewritten.
      {v, "a write-protected index", mode("cur/MAINS/INDEX.MME", 0444),
       Refused("[INDEX.MME is read-only]")},
      {t, "a write-protected index", mode("cur/MAINS/INDEX.MME", 0444),
       Refused("[INDEX.MME is read-only]")},
  });
  for (Tool tool : {v, t}) {
    SCOPED_TRACE(reliability::NameOf(tool));
    TempFolder root;
    reliability::WriteLayout(root, tool);
    root.Write("cur/SOUPS/index.mme", "unrelated");
    // The two modes differ, so one fixed mode given to every new index would fail. The swap puts
    // another file under the name INDEX.MME, so the rights have to be carried over to it.
    root.SetMode("cur/SOUPS/INDEX.MME", 0600);
    root.SetMode("cur/MAINS/INDEX.MME", 0664);
    EXPECT_EQ(reliability::RunCase(root, tool).status, 0);
    EXPECT_EQ(root.Read("cur/SOUPS/index.mme"), "unrelated");
    EXPECT_EQ(root.Mode("cur/SOUPS/INDEX.MME"), 0600u);
    EXPECT_EQ(root.Mode("cur/MAINS/INDEX.MME"), 0664u);
  }
}

TEST(HostileFiles, ASwapCutShortIsToldOrSettled) {
  const Tool v = Tool::kVssl, t = Tool::kTndr, g = Tool::kGmlw;
  // Between the two renames: the old index is the backup, the new one complete beside it.
  auto betweenRenames = [](const TempFolder& r) {
    // Read before the removal below. INDEX.NEW gets the old bytes too, as the case turns on which
    // names exist.
    std::string old = r.Read("cur/SOUPS/INDEX.MME");
    r.Write("cur/SOUPS/INDEX.BAK", old);
    r.Write("cur/SOUPS/INDEX.NEW", old);
    std::remove(r.PathOf("cur/SOUPS/INDEX.MME").c_str());
  };
  // A rename without a no-replace call, cut short after its link: two names on one file.
  auto linkedTo = [](std::string second) {
    return [=](const TempFolder& r) {
      r.Write("cur/SOUPS/INDEX.BAK", "an older backup");
      // A hard link can't be made over an existing name, so the older backup stays only when
      // INDEX.NEW is the second name.
      if (second == "INDEX.BAK") std::remove(r.PathOf("cur/SOUPS/INDEX.BAK").c_str());
      // Both names now share one content, so writing INDEX.NEW in place would overwrite INDEX.MME
      // as well.
      r.HardLink("cur/SOUPS/" + second, "cur/SOUPS/INDEX.MME");
    };
  };
  const std::string told = "[INDEX.NEW ready, INDEX.BAK kept]";
  std::vector<Case> cases = {
      {v, "INDEX.MME and INDEX.NEW one file", linkedTo("INDEX.NEW"), Completes()},
      {t, "INDEX.MME and INDEX.NEW one file", linkedTo("INDEX.NEW"), Completes()},
      {v, "INDEX.MME and INDEX.BAK one file", linkedTo("INDEX.BAK"), Completes()},
  };
  for (Tool tool : {v, t, g})
    cases.push_back({tool, "between the renames", betweenRenames, Refused(told)});
  RunCases(cases);
}
