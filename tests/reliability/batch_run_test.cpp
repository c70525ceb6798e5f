// Batch runs: on the same databases and settings they write byte for byte what a run through
// the screens writes; a path that fails the check stops the run before anything is written
// (status 75 when another program works on it); the zapper leaves the categories it cannot ask
// about as they were and counts them; lost output makes the run fail; every line on the error
// stream names the program; the summary's JSON form holds the text summary's figures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ascii_case.h"
#include "batch_run.h"
#include "failing_file_system.h"
#include "forwarding_file_system.h"
#include "full_device.h"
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

// Two databases with duplicate titles across them, titles to clean up, categories on the table,
// in the replace list, doubled and missing; the output in a folder of its own.
void WriteDatabases(const TempFolder& folder) {
  folder.MakeFolder("OUT");
  // Each index holds five recipes, and the JSON test counts on that figure for both folders. Every
  // category is either on its own folder's table or in the replace list written below, which is
  // why the zapper is expected to report 0 categories left. Adding a recipe or an unknown category
  // here changes those expectations.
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
  folder.Write("VSSL.REP", TestReplaceLine("OLDCAT", "NEWCAT") + TestReplaceLine("Veg", "Soups") +
                               TestReplaceLine("Bakng", "Desserts") +
                               TestReplaceLine("Old Stuff", ""));
}

// One program with the option values for its settings file, in field order. The name is more than
// a label: tests compare it with the JSON's program entry and branch on it, so it must match what
// the program calls itself.
struct Case {
  const char* name;
  std::function<ProgramProfile()> profile;
  std::vector<std::string> options;
};

// The order matters, as later tests pick entries by index: 0 is vssl, 1 is tndr, 2 is gmlw. Option
// 1 is the one the read-only test switches to turn rewriting off. The last tndr value is an
// underscore and 14 blanks, 15 characters, the same width as the blank value used for the run
// without a cycle.
std::vector<Case> Cases() {
  return {{"vssl", VsslProfile, {"Y", "Y", "Y", "Y", "Y", "Y", "Y"}},
          {"tndr", TndrProfile, {"Y", "Y", "Y", "N", "Y", "Y", "_" + std::string(14, ' ')}},
          {"gmlw", GmlwProfile, {"Y", "Y", "Y", "N", "Y", "N"}}};
}

// Fixes the output folder as OUT\\, which WriteDatabases creates. Tests that need another output
// path call SettingsText themselves.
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

TEST(BatchRun, WritesWhatARunThroughTheScreensWrites) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ProgramRun screens(c.profile());
    WriteDatabases(screens.folder);
    WriteSettings(screens.folder, screens.profile, c.options, {"SOUPS\\", "MAINS\\"});
    // The keys have to be in the scripted terminal before Run starts, since the screen run takes
    // its input from there. The batch run below gets no keys at all and must still reach the same
    // files.
    StartProcessing(screens.terminal);
    ASSERT_EQ(screens.Run(), 0) << FrameText(screens.terminal.LastFrame());

    BatchRun batch(c.profile());
    WriteDatabases(batch.folder);
    WriteSettings(batch.folder, batch.profile, c.options, {"SOUPS\\", "MAINS\\"});
    ASSERT_EQ(batch.Run(), 0) << batch.err.str();

    TreeSnapshot want = SnapshotTree(screens.folder.Path());
    TreeSnapshot got = SnapshotTree(batch.folder.Path());
    // The loop below only looks up the paths of the screen run, so the equal sizes are what shows
    // that the batch run made no file of its own.
    ASSERT_EQ(want.size(), got.size());
    for (const auto& [path, bytes] : want) {
      const std::string* other = FileIn(got, path);
      ASSERT_NE(other, nullptr) << path;
      EXPECT_TRUE(*other == bytes) << path << ": " << FirstDifference(*other, bytes);
    }
    // The two sides must differ, so this one line covers both outcomes: vssl and tndr must leave a
    // backup of the index, and gmlw must not.
    EXPECT_NE(FileIn(got, "SOUPS/INDEX.BAK") != nullptr, std::string(c.name) == "gmlw");

    // The summary's lines on the output stream, as the screen shows them (the zapper adds
    // its count of categories no one was asked about).
    std::vector<std::string> summary = batch.OutLines();
    // The screen has no counterpart for this last line, so it is checked and taken off before the
    // remaining lines are compared as a whole.
    if (std::string(c.name) == "vssl") {
      ASSERT_FALSE(summary.empty());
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

// The figures of a share line of a summary: "6 out of 29 recipes (i.e.: 20.69 %) ...".
struct Share {
  long long part, whole;
  double percent;
};

// Returns nothing unless all four fields were read, so ordinary summary lines are passed over. The
// example above gives part 6, whole 29 and percent 20.69. The widths 31 and 15 leave room for the
// closing zero in the buffers, and kind is read only to step over the word between the figures and
// the bracket.
std::optional<Share> ShareOf(const std::string& line) {
  char part[32], whole[32], kind[16];
  double percent = 0;
  if (std::sscanf(line.c_str(), "%31[0-9,] out of %31[0-9,] %15s (i.e.: %lf %%)", part, whole, kind,
                  &percent) != 4)
    return std::nullopt;
  // The summary may group digits, and stoll would stop at the first comma: "1,234" would be read
  // as 1 without the erase.
  auto number = [](std::string digits) {
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    return std::stoll(digits);
  };
  return Share{number(part), number(whole), percent};
}

// The same run once with its summary as text and once as JSON: the same files, and the JSON's
// figures those of the text lines (and of the reports), by folder adding up to the totals.
TEST(BatchRun, TheJsonSummaryHoldsTheFiguresOfTheTextSummary) {
  using Json = nlohmann::json;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    BatchRun text(c.profile()), json(c.profile());
    json.options.summary = SummaryForm::kJson;
    for (BatchRun* run : {&text, &json}) {
      WriteDatabases(run->folder);
      // The second folder ends in a forward slash on purpose. The JSON has to give the folder as
      // the settings wrote it, which the check for "MAINS/" further down relies on.
      WriteSettings(run->folder, run->profile, c.options, {"SOUPS\\", "MAINS/"});
      ASSERT_EQ(run->Run(), 0) << run->err.str();
    }
    EXPECT_TRUE(SnapshotTree(text.folder.Path()) == SnapshotTree(json.folder.Path()));
    EXPECT_EQ(text.err.str(), json.err.str());
    // The whole JSON document must be one line, as only the first line is parsed.
    ASSERT_EQ(json.OutLines().size(), 1u) << json.out.str();
    Json summary = Json::parse(json.OutLines()[0]);
    EXPECT_EQ(summary["program"], c.name);
    EXPECT_TRUE(summary["version"].is_string());

    // The folders as the run names them, with the recipes of their indexes.
    ASSERT_EQ(summary["databases"].size(), 2u);
    long long recipes = 0;
    for (const Json& database : summary["databases"]) {
      std::string folder = database["folder"];
      // Five characters cut the closing separator off both "SOUPS\\" and "MAINS/". A folder name
      // of another length would need a different cut.
      EXPECT_EQ(database["path"], json.folder.HostPathOf(folder.substr(0, 5)));
      EXPECT_EQ(database["recipes"], 5);
      recipes += database["recipes"].get<long long>();
    }
    EXPECT_EQ(summary["databases"][1]["folder"], "MAINS/");

    // Every report by the name the text summary gives it, and where it is.
    std::vector<std::string> named;
    // "saved in: " is 10 characters long, so the name starts at that offset. The names are
    // collected in the order the text prints them, and the JSON's files array has to follow the
    // same order.
    for (const std::string& line : text.OutLines())
      if (size_t at = line.find("saved in: "); at != std::string::npos)
        named.push_back(line.substr(at + 10));
    std::vector<std::string> shown;
    for (const Json& file : summary["files"]) {
      shown.push_back(file["shown"]);
      EXPECT_EQ(file["path"], json.folder.HostPathOf("OUT/" + file["name"].get<std::string>()));
      EXPECT_EQ(file["shown"], "OUT\\" + file["name"].get<std::string>());
    }
    EXPECT_EQ(shown, named);

    const Json& totals = summary["totals"];
    // Adds one figure over the folders, to be held against the total of the same name.
    auto sum = [&](const char* name) {
      long long all = 0;
      for (const Json& database : summary["databases"]) all += database[name].get<long long>();
      return all;
    };
    std::string name = c.name;
    if (name == "tndr") {
      // Comparing the whole object also rejects any extra total. With two folders of five recipes
      // the expected figures are 2 and 10. The rest of the loop is skipped because it needs a
      // share line, which is looked for only in the other two summaries.
      EXPECT_EQ(totals, Json({{"databases_sorted", 2}, {"recipes_sorted", recipes}}));
      continue;
    }
    std::vector<std::string> lines = text.OutLines();
    std::optional<Share> share;
    // Keeps the first line that parses as a share and ignores later ones.
    for (const std::string& l : lines)
      if (!share) share = ShareOf(l);
    ASSERT_TRUE(share) << text.out.str();
    if (name == "vssl") {
      EXPECT_EQ(totals["recipes_zapped"], share->part);
      EXPECT_EQ(totals["recipes_read"], share->whole);
      EXPECT_EQ(totals["recipes_read"], recipes);
      // The right side was parsed from the printed text, so the JSON number has to be rounded just
      // as the text is. An unrounded quotient would in general not compare equal.
      EXPECT_EQ(totals["zapped_percent"], share->percent);
      EXPECT_EQ(totals["recipes_zapped"], sum("recipes_zapped"));
      EXPECT_EQ(lines.back(),
                "Categories neither on the table nor in VSSL.REP, left as they were: " +
                    std::to_string(totals["categories_left"].get<long long>()));
      // The report ends with its own count, which gives a third source for the figure besides the
      // JSON total and the sum over the folders.
      std::vector<std::string> list = SplitCrLf(text.folder.Read("OUT/NOCAT.TXT"));
      EXPECT_EQ(list.back(), std::to_string(totals["recipes_without_category"].get<long long>()) +
                                 " recipes have no categories.");
      EXPECT_EQ(totals["recipes_without_category"], sum("recipes_without_category"));
      // Guards against an empty agreement: all the comparisons above would also hold if every
      // figure were zero.
      EXPECT_GT(totals["recipes_zapped"], 0);
    } else {
      EXPECT_EQ(totals["potential_duplicates"], share->part);
      EXPECT_EQ(totals["titles_read"], share->whole);
      EXPECT_EQ(totals["duplicates_percent"], share->percent);
      EXPECT_GT(totals["potential_duplicates"], 0);
    }
  }
}

TEST(BatchRun, APathThatFailsItsCheckStopsTheRunBeforeAnythingIsWritten) {
  struct Failing {
    std::string output;
    std::vector<std::string> databases;
    const char* message;
  };
  // "SOUPS\\" and "SOUPS/" name the same folder in spite of the separators, and the message is
  // given for the earlier entry, number 1. In the last case the hex escape ends at the O, which is
  // no hex digit, so the name holds the single byte 7F. The message must show it as four printable
  // characters instead of sending the raw byte to the terminal.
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
      // Taken after all the setup and right before the run, so any difference afterwards comes
      // from the run itself. The settings file is part of the tree, so it may not be saved again
      // either.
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
    // Three inputs: an empty file, no file at all ("none" is only a mark, never written), and a
    // file that ends after two of the option lines.
    for (const char* settings : {"", "none", "Y\r\nN\r\n"}) {
      SCOPED_TRACE(std::string(c.name) + " settings '" + settings + "'");
      BatchRun batch(c.profile());
      if (std::string(settings) != "none") batch.folder.Write(batch.profile.settingsFile, settings);
      TreeSnapshot before = SnapshotTree(batch.folder.Path());
      EXPECT_EQ(batch.Run(), 1);
      EXPECT_TRUE(SnapshotTree(batch.folder.Path()) == before);
      std::vector<std::string> err = batch.ErrLines();
      ASSERT_EQ(err.size(), 2u) << batch.err.str();
      EXPECT_NE(err[0].find(batch.profile.settingsFile), std::string::npos);
      // The length 10 covers ": error " with its 8 characters plus a two digit code, so "vssl:
      // error 53" is compared as 14 characters and the message after it is left open. The missing
      // file gives 53, the empty and the short one 62. For the empty string, settings[0] is its
      // closing zero, so the test on 'n' stays in bounds.
      EXPECT_EQ(err[1].substr(0, 10 + batch.profile.CommandName().size()),
                batch.profile.CommandName() + ": error " + (settings[0] == 'n' ? "53" : "62"));
    }
  }
}

TEST(BatchRun, TheVsslLeavesUnknownCategoriesAsSkipItWouldAndCountsThem) {
  BatchRun batch(VsslProfile());
  const std::vector<TestRecipe> recipes = {{"Onion Soup", {"Soups", "Zzz"}},
                                           {"Apple Pie", {"Qqq", "Desserts", "Zzz"}},
                                           {"Chili", {"Mains"}}};
  batch.folder.Write("DB/INDEX.MME", IndexBytes(recipes));
  batch.folder.Write("DB/CATFILE.MME", TestCategoryFile({"Soups", "Desserts", "Mains"}));
  // Search/replace on, invalid categories kept: what is skipped stays in its recipe.
  batch.folder.Write("VSSL.PRM",
                     SettingsText({"N", "Y", "Y", "N", "N", "Y", "N"}, ".\\", {"DB\\"}));
  ASSERT_EQ(batch.Run(), 0) << batch.err.str();
  // Byte for byte the same index, so the unknown categories keep their place within each recipe as
  // well as their text.
  EXPECT_EQ(batch.folder.Read("DB/INDEX.MME"), IndexBytes(recipes));
  EXPECT_EQ(SplitCrLf(batch.folder.Read("VSSL.REP")).size(), 1u) << "nothing is learned";
  std::vector<std::string> out = batch.OutLines();
  ASSERT_FALSE(out.empty());
  // Occurrences are counted, not names: Zzz in Onion Soup, then Qqq and Zzz in Apple Pie make 3,
  // though only two different names are unknown.
  EXPECT_EQ(out.back(), "Categories neither on the table nor in VSSL.REP, left as they were: 3");
}

TEST(BatchRun, ADamagedReplaceListEndsTheRunWithItsExplanationOnTheErrorStream) {
  BatchRun batch(VsslProfile());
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
  // rfind with start position 0 can match only at the beginning, so comparing with 0 is a prefix
  // test. The same idiom is used in the loop below and in later tests.
  EXPECT_EQ(err.front().rfind("vssl: The VSSL.REP file is corrupted.", 0), 0u) << batch.err.str();
  for (const std::string& line : err) EXPECT_EQ(line.rfind("vssl: ", 0), 0u) << line;
  EXPECT_TRUE(batch.out.str().empty());
  // The damage is in the list and not in the database, so the index must come through unchanged
  // even though the settings ask for a zap run.
  EXPECT_EQ(batch.folder.Read("DB/INDEX.MME"), IndexBytes({{"Onion Soup", {"Soups"}}}));
}

TEST(BatchRun, APathWrittenWithoutItsClosingSeparatorIsTakenAsThePathScreenLeavesIt) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    BatchRun batch(c.profile());
    WriteDatabases(batch.folder);
    // As a hand-written settings file may have them, in either kind of separator.
    batch.folder.Write(batch.profile.settingsFile,
                       SettingsText(c.options, "OUT", {"SOUPS", "./MAINS"}));
    ASSERT_EQ(batch.Run(), 0) << batch.err.str();
    // The run saves its settings again, and that file is where the completed paths can be seen.
    std::vector<std::string> saved = SplitCrLf(batch.folder.Read(batch.profile.settingsFile));
    // The settings file has one line for each option field, then the output folder, then the
    // databases, so the number of fields is also the index of the output line.
    size_t output = batch.profile.fields.size();
    ASSERT_GT(saved.size(), output + 2);
    EXPECT_EQ(saved[output], "OUT\\");
    EXPECT_EQ(saved[output + 1], "SOUPS\\");
    // The separator added follows the kind the path already uses. "./MAINS" has a forward slash
    // and gets another, while "OUT" and "SOUPS" have none and get a backslash.
    EXPECT_EQ(saved[output + 2], "./MAINS/");
  }
}

TEST(BatchRun, AFolderInUseByAnotherProgramEndsTheRunWithStatus75) {
  struct Busy {
    const char* folder;
    std::vector<std::string> err;
  };
  // SETTINGS is a placeholder for the settings file's name, which differs between the programs and
  // is filled in below. A busy database gives two lines, the entry and the closing remark, while a
  // busy current folder gives only one.
  const std::vector<Busy> busy = {
      {"MAINS\\",
       {"Database File  2: MAINS\\ [In use by another program]",
        "the paths of SETTINGS do not pass the path check; nothing was changed"}},
      {".\\", {"the current folder is in use by another program"}},
  };
  for (const Case& c : Cases()) {
    for (const Busy& b : busy) {
      SCOPED_TRACE(std::string(c.name) + " " + b.folder);
      BatchRun batch(c.profile());
      WriteDatabases(batch.folder);
      WriteSettings(batch.folder, batch.profile, c.options, {"SOUPS\\", "MAINS\\"});
      // A second file system object on the same folder plays the other program. The lock it
      // returns must stay in scope until the run is over, since letting go of it early would let
      // the run succeed.
      HostFileSystem other(batch.folder.Path());
      auto lock = other.LockFolder(b.folder, LockKind::kExclusive);
      ASSERT_TRUE(lock);
      TreeSnapshot before = SnapshotTree(batch.folder.Path());
      // Status 75 sets this apart from the other path failures, which end with 1, so a caller can
      // tell that trying again later may help.
      EXPECT_EQ(batch.Run(), 75);
      EXPECT_TRUE(SnapshotTree(batch.folder.Path()) == before) << "a file changed or appeared";
      std::vector<std::string> want;
      for (std::string line : b.err) {
        size_t at = line.find("SETTINGS");
        // 8 is the length of the word SETTINGS.
        if (at != std::string::npos) line.replace(at, 8, batch.profile.settingsFile);
        want.push_back(batch.profile.CommandName() + ": " + line);
      }
      EXPECT_EQ(batch.ErrLines(), want);
    }
  }
}

// A file system on which some folders may not be written, as on a read-only mount.
class ReadOnlyFolders : public ForwardingFileSystem {
 public:
  ReadOnlyFolders(FileSystem& inner, std::string folder)
      : ForwardingFileSystem(inner), folder_(std::move(folder)) {}
  // Compares the path as text, so the folder must be given just as the run passes it, closing
  // backslash included. Other folders get the answer of the wrapped file system.
  bool FolderWritable(const std::string& folderPath) override {
    return folderPath != folder_ && ForwardingFileSystem::FolderWritable(folderPath);
  }

 private:
  std::string folder_;
};

TEST(BatchRun, AFolderOrIndexThatCannotBeRewrittenIsRefusedBeforeAnyFolderChanges) {
  struct Barred {
    bool index;  // the index write-protected, else its folder
    const char* message;
  };
  const Barred barred[] = {{true, "[INDEX.MME is read-only]"},
                           {false, "[Can not write to this path]"}};
  for (const Case& c : Cases()) {
    for (const Barred& b : barred) {
      for (bool rewrite : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + " " + b.message + (rewrite ? "" : " without rewrite"));
        BatchRun batch(c.profile());
        WriteDatabases(batch.folder);
        std::vector<std::string> options = c.options;
        options[1] = rewrite ? "Y" : "N";  // the zap run, or the sort of the databases
        WriteSettings(batch.folder, batch.profile, options, {"SOUPS\\", "MAINS\\"});
        // Mode 0444 bars writing to the file but leaves its folder open. On POSIX systems a rename
        // could still put a new file in its place, so the refusal has to come from a check of the
        // index itself.
        if (b.index) batch.folder.SetMode("MAINS/INDEX.MME", 0444);
        ReadOnlyFolders files(batch.files, b.index ? "" : "MAINS\\");
        TreeSnapshot before = SnapshotTree(batch.folder.Path());
        int status = batch.RunOn(files);
        // A refusal is due only when the program has a rewrite option and it is on. A rewriteField
        // of 0 stands for a program without one, which must finish with status 0 in all four
        // combinations.
        if (batch.profile.rewriteField == 0 || !rewrite) {
          EXPECT_EQ(status, 0) << batch.err.str();  // nothing is rewritten: nothing to refuse
          continue;
        }
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(SnapshotTree(batch.folder.Path()) == before) << "a file changed or appeared";
        std::vector<std::string> err = batch.ErrLines();
        ASSERT_FALSE(err.empty());
        // SOUPS, the first database, could be rewritten. Naming number 2 while the tree is
        // unchanged shows that all the folders are checked before the first is touched.
        EXPECT_EQ(err.front(),
                  batch.profile.CommandName() + ": Database File  2: MAINS\\ " + b.message);
      }
    }
  }
}

TEST(BatchRun, LostOutputEndsWithStatus1AndTheWorkDoneStaysDone) {
  // The buffer and the stream are declared before the batch run, so they are destroyed after it
  // and its streams never outlive their target.
  FullDevice full;
  std::ostream output(&full);
  BatchRun batch(TndrProfile(), &output);
  WriteDatabases(batch.folder);
  WriteSettings(batch.folder, batch.profile, Cases()[1].options, {"SOUPS\\", "MAINS\\"});
  EXPECT_EQ(batch.Run(), 1);
  // The lost output shows up only in the status and the last error line. The sorted index with its
  // backup and the titles report remain, so status 1 here does not mean that nothing was changed.
  EXPECT_TRUE(batch.folder.Exists("SOUPS/INDEX.BAK")) << "the rewrite was undone";
  EXPECT_TRUE(batch.folder.Exists("OUT/TITLES.TXT"));
  std::vector<std::string> err = batch.ErrLines();
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err.back(), "tndr: write error: No space left on device");
}

TEST(BatchRun, ScratchFilesOfAnEarlierRunGoAtTheStartAndTheWorkFilesWithTheCycle) {
  std::vector<std::string> sortScratch = {"TMP001.$$$", "TMP001.R01", "TMP001.R99"};
  std::vector<std::string> workFiles = {"TMP001.SRT", "TMP001.TXT"};
  bool link = false;
#ifndef _WIN32
  // Where names differ by case, every spelling goes; a link in a work file's place goes as a
  // link, and what it points at stays.
  sortScratch.push_back("tmp001.r99");
  workFiles.push_back("Tmp001.Srt");
  link = true;
#endif
  // The two flags are separate because the two kinds of file go at different times: sort scratch
  // files in any run of a program that sorts, work files only when a cycle is run. The entries
  // without a cycle therefore expect the first kind gone and the second kept.
  struct Run {
    const char* name;
    std::function<ProgramProfile()> profile;
    std::vector<std::string> options;
    bool sortScratchGoes, workFilesGo;
  };
  const Run runs[] = {
      {"vssl", VsslProfile, Cases()[0].options, false, false},  // makes none of them
      {"tndr", TndrProfile, Cases()[1].options, true, true},
      {"gmlw", GmlwProfile, Cases()[2].options, true, true},
      {"tndr without a cycle",
       TndrProfile,
       {"N", "N", "N", "N", "N", "N", std::string(15, ' ')},
       true,
       false},
      {"gmlw without a cycle", GmlwProfile, {"N", "N", "N", "N", "N", "N"}, true, false},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    BatchRun batch(r.profile());
    WriteDatabases(batch.folder);
    WriteSettings(batch.folder, batch.profile, r.options, {"SOUPS\\", "MAINS\\"});
    for (const std::string& name : sortScratch) batch.folder.Write(name, "left by a run cut short");
    for (const std::string& name : workFiles) batch.folder.Write(name, "left by a run cut short");
    batch.folder.Write("KEEP.TXT", "not a work file");
    // Comes after both writes, as it takes the place of the TMP001.SRT just written and points at
    // KEEP.TXT. If the cleanup or the sort wrote through the link, the last check on KEEP.TXT
    // would fail.
    if (link) batch.folder.Link("TMP001.SRT", "KEEP.TXT");
    // R99 is the highest scratch name in the list, and a third digit falls outside the pattern.
    // This file must survive every run, so it starts the list of expected leftovers and catches a
    // match on "TMP001.R" alone.
    batch.folder.Write("TMP001.R100", "not a name the sort makes");
    ASSERT_EQ(batch.Run(), 0) << batch.err.str();
    std::vector<std::string> left;
    for (const std::string& name : batch.folder.List())
      if (UpperAscii(name).rfind("TMP001.", 0) == 0) left.push_back(name);
    std::vector<std::string> want = {"TMP001.R100"};
    if (!r.sortScratchGoes) want.insert(want.end(), sortScratch.begin(), sortScratch.end());
    if (!r.workFilesGo) want.insert(want.end(), workFiles.begin(), workFiles.end());
    // Both lists are sorted so that the order in which the folder is listed does not matter.
    std::sort(left.begin(), left.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
    EXPECT_EQ(batch.folder.Read("KEEP.TXT"), "not a work file");
  }
}

TEST(BatchRun, ARunThatFailsAfterItsSortLeavesNoWorkFile) {
  for (const Case& c : Cases()) {
    BatchRun batch(c.profile());
    // Programs that make no work files have nothing to leave behind, so they are skipped.
    if (!batch.profile.makesWorkFiles) continue;
    SCOPED_TRACE(c.name);
    WriteDatabases(batch.folder);
    WriteSettings(batch.folder, batch.profile, c.options, {"SOUPS\\", "MAINS\\"});
    // The titles list cannot be written, once the work files are made.
    bool sorted = false;
    // Called for each operation, where 0 lets it through and another value is the error to raise.
    // It first notes the write of TMP001.TXT and only after that refuses TITLES.TXT, so the run
    // fails at a point where work files are known to exist.
    FailingFileSystem failing(batch.files, [&](const std::string& op, const std::string& path) {
      sorted = sorted || (op == "write" && path == "TMP001.TXT");
      return sorted && op == "write" && path == "OUT\\TITLES.TXT" ? ErrorCode::kDiskFull : 0;
    });
    EXPECT_EQ(batch.RunOn(failing), 1);
    // Without this, a run that failed before its sort would pass the check below for the wrong
    // reason.
    EXPECT_TRUE(sorted);
    for (const std::string& name : batch.folder.List())
      EXPECT_NE(name.rfind("TMP001.", 0), 0u) << name << " was left";
  }
}

}  // namespace
