#include "crash_runs.h"

#include <sstream>
#include <stdexcept>

#include "batch_terminal.h"
#include "crash_terminal.h"
#include "gmlw_profile.h"
#include "recipe_index.h"
#include "replace_list.h"
#include "run_program.h"
#include "scripted_terminal.h"
#include "settings_text.h"
#include "tndr_profile.h"
#include "vssl_profile.h"

namespace crash {

namespace {

// Junk after each title, so that a record moved or torn wrongly shows; soups has more than one
// block of 4 KiB, so a new index can be torn between its blocks.
std::string Index(std::vector<TestRecipe> recipes) {
  for (TestRecipe& recipe : recipes) recipe.junkTitle = true;
  return TestIndex(recipes, {}, "\x13INDEX HEADER RECORD", 0);
}

// The folders named in lower case, and lines past the end that a save drops: the file the
// run saves differs from the one before it.
void WriteSettings(MemoryFileSystem& disk, const std::string& name,
                   const std::vector<std::string>& options) {
  disk.MakeFolder("out");
  disk.WriteFile(name, SettingsText(options, "out\\", {"soups\\", "mains\\"}, 2));
}

// Left by a run that ended in its error report: replaced, never read.
void WriteStaleWorkFiles(MemoryFileSystem& disk) {
  std::string key = "STALE";
  key.resize(60, ' ');
  disk.WriteFile("TMP001.SRT", key + key + "     2    SOUPS\\\r\n" + key + key + " 3 \r\n");
  disk.WriteFile("TMP001.TXT", key + "\r\n");
}

const std::vector<std::string> kProcess = {"x", keys::F(5), keys::kEnter, keys::kEsc};

// A settings file saved once: as it was, or as the run left it.
KeptFile Settings(const ProgramProfile& profile) {
  return {profile.settingsFile,
          [](const std::string*, const std::string& after) -> std::vector<std::string> {
            return {after};
          }};
}

// The replace list learns one pair at a time: its old records and some of the new ones.
KeptFile ReplaceListFile() {
  return {"VSSL.REP", [](const std::string* before, const std::string& after) {
            constexpr size_t kRecord = ReplaceList::kRecordSize;
            std::vector<std::string> versions;
            for (size_t size = before ? before->size() : kRecord; size <= after.size();
                 size += kRecord)
              versions.push_back(after.substr(0, size));
            return versions;
          }};
}

// The zap with every rule at work and the list of recipes without categories; the replace
// list maps every unknown category but Tofu and soups, which the picker asks for and learns. A
// second zap changes nothing.
CrashRun Zap() {
  CrashRun run{"vssl zap", VsslProfile()};
  run.keys = run.againKeys = kProcess;
  run.pickerAnswer = {keys::kDown, keys::kEnter};
  run.databases = {"soups", "mains"};
  run.kept = {Settings(run.profile), ReplaceListFile()};
  run.reports = {"out/CAT.TXT", "out/NOCAT.TXT"};
  run.zapReport = "out/CAT.TXT";
  run.prepare = [](MemoryFileSystem& disk) {
    WriteSettings(disk, "VSSL.PRM", {"Y", "Y", "Y", "Y", "Y", "Y", "Y"});
    disk.WriteFile("VSSL.REP", TestReplaceLine("OLDCAT", "NEWCAT") +
                                   TestReplaceLine("Beets", "Vegetables") +
                                   TestReplaceLine("Junk", "") + TestReplaceLine("Chilli", "Beef"));
    disk.WriteFile("soups/INDEX.MME", Index({{"Onion Soup", {"Soups", "", "Vegetables"}},
                                             {"Borscht", {"Beets"}},
                                             {"Broth", {}},
                                             {"Stew", {"Beef", "Beef", "Junk"}},
                                             {"Pea Soup", {"Soups"}, 30000},
                                             {"Tofu Soup", {"Tofu"}},
                                             {"Leek Soup", {"soups"}},
                                             {"Bean Soup", {"Soups", "Beef"}}}));
    disk.WriteFile("soups/CATFILE.MME", TestCategoryFile({"Soups", "Beef", "Vegetables", "None"}));
    disk.WriteFile("soups/INDEX.NEW", std::string(20 * 634, 'x'));  // of an interrupted run
    disk.WriteFile("mains/INDEX.MME",
                   Index({{"Roast", {"Beef"}}, {"Chili", {"Chilli"}}, {"Tofu Bake", {"Tofu"}}}));
    disk.WriteFile("mains/CATFILE.MME", TestCategoryFile({"Mains", "Beef", "Soups", "None"}));
    disk.WriteFile("mains/INDEX.BAK", "the backup of an earlier run");
  };
  return run;
}

// Both databases sorted with every clean-up rule, then the titles list. No two cleaned titles
// are equal, so a second sort keeps the order of the first.
CrashRun Sort() {
  CrashRun run{"tndr sort", TndrProfile()};
  run.keys = run.againKeys = kProcess;
  run.databases = {"soups", "mains"};
  run.kept = {Settings(run.profile)};
  run.reports = {"out/TITLES.TXT"};
  run.prepare = [](MemoryFileSystem& disk) {
    WriteSettings(disk, "TNDR.PRM", {"Y", "Y", "Y", "N", "Y", "Y", "_{}"});
    disk.WriteFile("soups/INDEX.MME", Index({{"Zucchini  Soup"},
                                             {"apple & pie"},
                                             {"Apple~Tart"},
                                             {"_Onion_ {Soup}"},
                                             {"Pea Soup", {}, 30000},
                                             {"Leek Soup"},
                                             {"Bean Soup"},
                                             {"Carrot Soup"}}));
    disk.WriteFile("mains/INDEX.MME",
                   Index({{"Stew"}, {"  Chili"}, {"Beef and Beer"}, {"Chowder"}}));
    disk.WriteFile("mains/INDEX.BAK", "the backup of an earlier run");
    disk.WriteFile("soups/INDEX.NEW", std::string(20 * 634, 'x'));  // of an interrupted run
    WriteStaleWorkFiles(disk);
  };
  return run;
}

// The duplicate search with subsets and the titles list; it changes no index.
CrashRun Search() {
  CrashRun run{"gmlw search", GmlwProfile()};
  run.keys = run.againKeys = kProcess;
  run.kept = {Settings(run.profile)};
  run.reports = {"out/DUPES.TXT", "out/TITLES.TXT"};
  run.prepare = [](MemoryFileSystem& disk) {
    WriteSettings(disk, "GMLW.PRM", {"Y", "Y", "Y", "N", "Y", "N"});
    disk.WriteFile(
        "soups/INDEX.MME",
        Index(
            {{"Baked Beans"}, {"Salt and Pepper Shrimp"}, {"123 Cake #1"}, {"Chili", {}, 30000}}));
    disk.WriteFile(
        "mains/INDEX.MME",
        Index({{"Baked Beans with Bacon"}, {"Salt & Pepper Shrimp"}, {"1-2-3 Cake 1"}, {"Chili"}}));
    WriteStaleWorkFiles(disk);
  };
  return run;
}

// A first start without a settings file, which is made with the defaults; a database folder
// and the first option typed in, then ESC saves them.
CrashRun FirstSave(ProgramProfile profile) {
  CrashRun run{profile.CommandName() + " first settings save", profile};
  run.keys = {" ", keys::kTab, "d", "b", keys::F(5), "y", keys::kEsc};
  run.againKeys = {" ", keys::F(5), keys::kEsc};
  run.processes = false;
  // Saved twice: with the defaults when the run starts, with what was typed when it ends.
  std::string defaults = SettingsText(DefaultOptions(profile), ".\\", {});
  run.kept = {
      {profile.settingsFile,
       [defaults](const std::string*, const std::string& after) -> std::vector<std::string> {
         return {defaults, after};
       }}};
  run.prepare = [](MemoryFileSystem& disk) { disk.WriteFile("db/INDEX.MME", Index({{"Soup"}})); };
  return run;
}

// The indexes that an uninterrupted rewrite made taken back: each folder holds the rewrite's
// index as INDEX.MME and the one from before it as INDEX.BAK, and soups an INDEX.NEW longer
// than its backup, left by an interrupted run, that the copy must not keep any of.
CrashRun Restore(const CrashRun& rewrite) {
  CrashRun run{rewrite.profile.CommandName() + " restore", rewrite.profile};
  run.restore = true;
  run.processes = false;
  run.databases = rewrite.databases;
  run.prepare = [rewrite](MemoryFileSystem& disk) {
    rewrite.prepare(disk);
    bool rewritten = RunOn(rewrite, disk, rewrite.keys).status == 0;
    for (const std::string& db : rewrite.databases)
      rewritten = rewritten && disk.ReadFile(db + "/INDEX.MME") != disk.ReadFile(db + "/INDEX.BAK");
    if (!rewritten) throw std::runtime_error(rewrite.name + " did not rewrite every database");
    disk.WriteFile("soups/INDEX.NEW", std::string(20 * 634, 'x'));
  };
  return run;
}

RunOutcome RunRestoreOn(const CrashRun& run, FileSystem& files) {
  std::ostringstream out, err;
  OutputStreams streams(out, err, run.profile.CommandName());
  BatchTerminal terminal(streams, false);
  RunOptions options;
  options.restore = true;
  RunOutcome outcome;
  outcome.status = RunProgram(run.profile, terminal, files, options);
  outcome.screen = out.str() + err.str();
  outcome.showed = [written = outcome.screen](const std::string& text) {
    return written.find(text) != std::string::npos;
  };
  return outcome;
}

}  // namespace

const std::vector<CrashRun>& CrashRuns() {
  static const std::vector<CrashRun> runs = {
      Zap(),
      Sort(),
      Search(),
      FirstSave(VsslProfile()),
      FirstSave(TndrProfile()),
      FirstSave(GmlwProfile()),
      Restore(Zap()),
      Restore(Sort()),
  };
  return runs;
}

std::string HostPathOf(const std::string& name) {
  return kCurrentFolder + "/" + name;
}

RunOutcome RunOn(const CrashRun& run, FileSystem& files, const std::vector<std::string>& keys) {
  if (run.restore) return RunRestoreOn(run, files);
  auto terminal = std::make_shared<CrashTerminal>(keys, run.pickerAnswer);
  RunOutcome outcome;
  try {
    outcome.status = RunProgram(run.profile, *terminal, files);
  } catch (const ScriptExhausted&) {
    outcome.status = -1;
  }
  outcome.pendingKeys = terminal->PendingKeys();
  outcome.screen = terminal->LastScreen();
  outcome.showed = [terminal](const std::string& text) { return terminal->Showed(text); };
  return outcome;
}

RecordedRun Record(const CrashRun& run, bool renameByLink) {
  MemoryFileSystem disk(kCurrentFolder);
  run.prepare(disk);
  RecordedRun recorded;
  recorded.before = TreeOf(disk);
  RecordingFileSystem recording(disk);
  recording.RenameByLink(renameByLink);
  RunOutcome outcome = RunOn(run, recording, run.keys);
  recorded.status = outcome.status;
  recorded.pendingKeys = outcome.pendingKeys;
  recorded.screen = outcome.screen;
  recorded.recording = recording.Recording();
  recorded.after = TreeOf(disk);
  return recorded;
}

}  // namespace crash
