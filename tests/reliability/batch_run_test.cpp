// Batch runs: on the same databases and settings they write byte for byte what a run through
// the screens writes; a path that fails the check stops the run before anything is written;
// the zapper leaves the categories it cannot ask about as they were and counts them.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "batch_terminal.h"
#include "gmlw_profile.h"
#include "host_file_system.h"
#include "program_run.h"
#include "recipe_data.h"
#include "run_program.h"
#include "temp_folder.h"
#include "tndr_profile.h"
#include "tree_snapshot.h"
#include "vssl_profile.h"
#include "whole_run.h"

namespace {

using reliability::IndexBytes;

// One program run in batch mode, with a temporary folder as its disk and both output streams
// captured in strings. A test writes its input files through folder first, then calls Run and
// reads out, err and the folder. Run returns the program's status: 0 for success, 1 for the
// failures tested here.
struct BatchRun {
  explicit BatchRun(ProgramProfile profile)
      : profile(std::move(profile)), files(folder.Path()), terminal(out, err, false) {}
  int Run() { return RunProgram(profile, terminal, files); }
  std::vector<std::string> OutLines() const { return Lines(out.str()); }
  std::vector<std::string> ErrLines() const { return Lines(err.str()); }

  // getline drops the line feed and gives no extra entry for a final one, so "a\nb\n" is two
  // lines; empty lines in between are kept.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Members are built in this order whatever the initializer list says: files needs the path of
  // folder, and terminal takes out and err, so those must be declared before their users.
  TempFolder folder;
  ProgramProfile profile;
  HostFileSystem files;
  std::ostringstream out, err;
  BatchTerminal terminal;
};

// Two databases with duplicate titles across them, titles to clean up, categories on the table,
// in the replace list, doubled and missing; the output in a folder of its own.
void WriteDatabases(const TempFolder& folder) {
  folder.MakeFolder("OUT");
  folder.Write("SOUPS/INDEX.MME", IndexBytes({{"Onion  Soup", {"Soups", "Soups", "Veg"}},
                                              {"Bean~ Bacon & Ham Soup", {"Soups", "Pork"}},
                                              {"Apple Pie", {"Desserts", "Bakng"}},
                                              {"Zucchini Bread_", {}},
                                              {"Chili and Beans", {"Mains", "Old Stuff"}}}));
  folder.Write("SOUPS/CATFILE.MME", TestCategoryFile({"Soups", "Desserts", "Mains", "Pork"}));
  folder.Write("MAINS/INDEX.MME", IndexBytes({{"Apple Pie", {"Desserts"}},
                                              {"Chili & Beans", {"Mains", "Beans"}},
                                              {"Onion Soup", {"Soups", "Veg"}},
                                              {"Crab Cakes", {"Seafood", "Seafood"}},
                                              {"Apple Pie II", {}}}));
  folder.Write("MAINS/CATFILE.MME",
               TestCategoryFile({"Soups", "Desserts", "Mains", "Seafood", "Beans", "Baking"}));
  // Replacement can make duplicates of its own: Bakng turns into a second Desserts in Apple Pie,
  // and Veg into another Soups in the soup recipes. Old Stuff has an empty replacement.
  folder.Write("VSSL.REP", TestReplaceLine("OLDCAT", "NEWCAT") + TestReplaceLine("Veg", "Soups") +
                               TestReplaceLine("Bakng", "Desserts") +
                               TestReplaceLine("Old Stuff", ""));
}

// The profile comes from a function, so the screen run and the batch run of a program start from
// separate objects.
struct Case {
  const char* name;
  std::function<ProgramProfile()> profile;
  std::vector<std::string> options;
};

// The options are positional, and their number belongs to the program: seven for vssl and tndr,
// six for gmlw. The last one for tndr is 15 characters long, an underscore and 14 blanks.
std::vector<Case> Cases() {
  return {{"vssl", VosselProfile, {"Y", "Y", "Y", "Y", "Y", "Y", "Y"}},
          {"tndr", TandrilProfile, {"Y", "Y", "Y", "N", "Y", "Y", "_" + std::string(14, ' ')}},
          {"gmlw", GemlowProfile, {"Y", "Y", "Y", "N", "Y", "N"}}};
}

// The output folder is fixed to OUT\, so WriteDatabases, which makes it, has to be called before
// the program runs.
void WriteSettings(const TempFolder& folder, const ProgramProfile& profile,
                   const std::vector<std::string>& options,
                   const std::vector<std::string>& databases) {
  folder.Write(profile.settingsFile, SettingsText(options, "OUT\\", databases));
}

// The rows of a frame below the header bar that are not blank, trailing blanks removed.
std::vector<std::string> ShownLines(const TextFrame& frame) {
  std::vector<std::string> lines;
  std::istringstream in(FrameText(frame));
  std::string line;
  std::getline(in, line);  // the header bar
  while (std::getline(in, line))
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Runs each program twice on equal input, once through scripted screens and once in batch mode,
// then compares the two folder trees and the last screen with the output stream. The screen run is
// the reference, so both folders must get the same databases and settings.
TEST(BatchRun, WritesWhatARunThroughTheScreensWrites) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ProgramRun screens(c.profile());
    WriteDatabases(screens.folder);
    WriteSettings(screens.folder, screens.profile, c.options, {"SOUPS\\", "MAINS\\"});
    StartProcessing(screens.terminal);
    ASSERT_EQ(screens.Run(), 0) << FrameText(screens.terminal.LastFrame());

    BatchRun batch(c.profile());
    WriteDatabases(batch.folder);
    WriteSettings(batch.folder, batch.profile, c.options, {"SOUPS\\", "MAINS\\"});
    ASSERT_EQ(batch.Run(), 0) << batch.err.str();

    TreeSnapshot want = SnapshotTree(screens.folder.Path());
    TreeSnapshot got = SnapshotTree(batch.folder.Path());
    // Equal sizes together with finding each wanted path rule out extra files in the batch tree,
    // which the loop alone would miss.
    ASSERT_EQ(want.size(), got.size());
    for (const auto& [path, bytes] : want) {
      const std::string* other = FileIn(got, path);
      ASSERT_NE(other, nullptr) << path;
      EXPECT_TRUE(*other == bytes) << path << ": " << FirstDifference(*other, bytes);
    }
    // Two truth values that must differ mean exactly one holds: a backup index exists for vssl and
    // tndr, and none for gmlw.
    EXPECT_NE(FileIn(got, "SOUPS/INDEX.BAK") != nullptr, std::string(c.name) == "gmlw");

    // The summary's lines on the output stream, as the screen shows them (the zapper adds
    // its count of categories no one was asked about).
    std::vector<std::string> summary = batch.OutLines();
    if (std::string(c.name) == "vssl") {
      ASSERT_FALSE(summary.empty());
      // The count is 0 because each category in the two databases is on its folder's table or in
      // VSSL.REP: Veg, Bakng and Old Stuff are off the table, and all three have a replace line.
      EXPECT_EQ(summary.back(),
                "Categories neither on the table nor in VSSL.REP, left as they were: 0");
      summary.pop_back();
    }
    EXPECT_EQ(summary, ShownLines(screens.terminal.LastFrame()));
    // Each folder of each step is named on the error stream.
    int soups = 0;
    for (const std::string& line : batch.ErrLines()) soups += line.find("SOUPS\\") != line.npos;
    EXPECT_GE(soups, 1) << batch.err.str();
  }
}

TEST(BatchRun, APathThatFailsItsCheckStopsTheRunBeforeAnythingIsWritten) {
  struct Failing {
    std::string output;
    std::vector<std::string> databases;
    const char* message;
  };
  // The message gives the position in the database list, counted from 1. For a duplicate it names
  // the earlier entry: SOUPS/ is third but the report says 1, and the differing separator does not
  // hide the match. The DEL byte is printed as the text \x7f.
  const std::vector<Failing> failing = {
      {"OUT\\",
       {"SOUPS\\", "EMPTY\\"},
       "Database File  2: EMPTY\\ [INDEX.MME not found in this path]"},
      {"OUT\\", {"SOUPS\\", "GONE\\"}, "Database File  2: GONE\\ [Path not found]"},
      {"OUT\\", {"SOUPS\\", "MAINS\\", "SOUPS/"}, "Database File  1: SOUPS\\ [Duplicate Path]"},
      // DEL: a control byte that Windows allows in a name, as POSIX systems do.
      {"NO\x7FOUT\\", {"SOUPS\\"}, "Output folder NO\\x7fOUT\\ [Path not found]"},
  };
  for (const Case& c : Cases()) {
    for (const Failing& f : failing) {
      SCOPED_TRACE(std::string(c.name) + " " + f.message);
      BatchRun batch(c.profile());
      WriteDatabases(batch.folder);
      batch.folder.MakeFolder("EMPTY");
      batch.folder.Write(batch.profile.settingsFile,
                         SettingsText(c.options, f.output, f.databases));
      // Taken after the settings are written, so the comparison covers the settings file too.
      TreeSnapshot before = SnapshotTree(batch.folder.Path());
      EXPECT_EQ(batch.Run(), 1);
      EXPECT_TRUE(SnapshotTree(batch.folder.Path()) == before) << "a file changed or appeared";
      std::vector<std::string> err = batch.ErrLines();
      ASSERT_FALSE(err.empty());
      EXPECT_EQ(err.front(), batch.profile.CommandName() + ": " + f.message);
      EXPECT_TRUE(batch.out.str().empty());
    }
  }
}

TEST(BatchRun, SettingsMissingEmptyOrCutShortAreAnErrorAndStayAsTheyAre) {
  for (const Case& c : Cases()) {
    for (const char* settings : {"", "none", "Y\r\nN\r\n"}) {
      SCOPED_TRACE(std::string(c.name) + " settings '" + settings + "'");
      BatchRun batch(c.profile());
      // The word none is a marker for leaving the settings file out; an empty string writes an
      // empty file.
      if (std::string(settings) != "none") batch.folder.Write(batch.profile.settingsFile, settings);
      TreeSnapshot before = SnapshotTree(batch.folder.Path());
      EXPECT_EQ(batch.Run(), 1);
      EXPECT_TRUE(SnapshotTree(batch.folder.Path()) == before);
      std::vector<std::string> err = batch.ErrLines();
      ASSERT_EQ(err.size(), 2u) << batch.err.str();
      EXPECT_NE(err[0].find(batch.profile.settingsFile), std::string::npos);
      // The compared length is the command name plus 10: eight characters for ": error " and two
      // for the code. A missing file gives 53, an empty or short one 62.
      EXPECT_EQ(err[1].substr(0, 10 + batch.profile.CommandName().size()),
                batch.profile.CommandName() + ": error " + (settings[0] == 'n' ? "53" : "62"));
    }
  }
}

// Zzz occurs in two recipes and Qqq in one, so the expected count is 3 occurrences, not 2 names.
// The index must come back byte for byte.
TEST(BatchRun, TheZapperLeavesUnknownCategoriesAsSkipItWouldAndCountsThem) {
  BatchRun batch(VosselProfile());
  const std::vector<TestRecipe> recipes = {{"Onion Soup", {"Soups", "Zzz"}},
                                           {"Apple Pie", {"Qqq", "Desserts", "Zzz"}},
                                           {"Chili", {"Mains"}}};
  batch.folder.Write("DB/INDEX.MME", IndexBytes(recipes));
  batch.folder.Write("DB/CATFILE.MME", TestCategoryFile({"Soups", "Desserts", "Mains"}));
  // Search/replace on, invalid categories kept: what is skipped stays in its recipe.
  batch.folder.Write("VSSL.PRM",
                     SettingsText({"N", "Y", "Y", "N", "N", "Y", "N"}, ".\\", {"DB\\"}));
  ASSERT_EQ(batch.Run(), 0) << batch.err.str();
  EXPECT_EQ(batch.folder.Read("DB/INDEX.MME"), IndexBytes(recipes));
  EXPECT_EQ(SplitCrLf(batch.folder.Read("VSSL.REP")).size(), 1u) << "nothing is learned";
  std::vector<std::string> out = batch.OutLines();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), "Categories neither on the table nor in VSSL.REP, left as they were: 3");
}

TEST(BatchRun, ADamagedReplaceListEndsTheRunWithItsExplanationOnTheErrorStream) {
  BatchRun batch(VosselProfile());
  batch.folder.Write("DB/INDEX.MME", IndexBytes({{"Onion Soup", {"Soups"}}}));
  batch.folder.Write("DB/CATFILE.MME", TestCategoryFile({"Soups"}));
  // The second record's period is missing.
  batch.folder.Write("VSSL.REP",
                     TestReplaceLine("OLDCAT", "NEWCAT") + "Soup       ,Soups      X\r\n");
  batch.folder.Write("VSSL.PRM",
                     SettingsText({"N", "Y", "Y", "N", "N", "Y", "N"}, ".\\", {"DB\\"}));
  EXPECT_EQ(batch.Run(), 1);
  std::vector<std::string> err = batch.ErrLines();
  ASSERT_FALSE(err.empty());
  // rfind with position 0 is a prefix test: the explanation must open the first error line, and
  // more text may follow it.
  EXPECT_EQ(err.front().rfind("The VSSL.REP file is corrupted.", 0), 0u) << batch.err.str();
  EXPECT_TRUE(batch.out.str().empty());
  EXPECT_EQ(batch.folder.Read("DB/INDEX.MME"), IndexBytes({{"Onion Soup", {"Soups"}}}));
}

}  // namespace
