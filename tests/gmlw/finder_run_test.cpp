/*
 * Runs the whole finder from the title screen to its end on small recipe databases and checks the
 * files it leaves and its summary screen. Each case writes the databases and a GMLW.PRM with the
 * options, queues the keys and then calls Run, which needs all of these in place. Reports and
 * lists are compared byte for byte with fixtures, the summary row by row.
 */
#include <gtest/gtest.h>

#include "fixture_file.h"
#include "gmlw_profile.h"
#include "program_run.h"
#include "recipe_folders.h"

namespace {

// Title screen, F5 on the path screen, ENTER on the parameter screen.
void StartProcessing(ScriptedTerminal& terminal) {
  terminal.Type("x").Key(keys::F(5)).Key(keys::kEnter);
}

// The first option decides whether the title list is kept and the second whether duplicates are
// searched, so titles is null just where the first is "N".
struct FileCase {
  std::vector<std::string> options;
  const char* dupes;   // fixture names
  const char* titles;  // nullptr: no list
};

TEST(FinderRun, WritesTheReportAndTheListOfTwoDatabases) {
  const FileCase cases[] = {
      {{"Y", "Y", "N", "N", "N", "N"},
       "two_databases_exact_dupes.txt",
       "two_databases_exact_titles.txt"},
      {{"Y", "Y", "Y", "N", "Y", "Y"},
       "two_databases_inexact_dupes.txt",
       "two_databases_inexact_titles.txt"},
      {{"N", "Y", "N", "Y", "N", "Y"}, "two_databases_numerics_dupes.txt", nullptr},
  };
  for (const FileCase& c : cases) {
    ProgramRun run(GemlowProfile());
    WriteTwoDatabases(run.folder);
    run.folder.Write("GMLW.PRM", GemlowSettings(c.options, ".\\", {"SOUPS\\", "MAINS\\"}));
    StartProcessing(run.terminal);
    // The last frame is printed on failure because it holds the error report of a run that stopped
    // early.
    ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());
    EXPECT_EQ(run.folder.Read("DUPES.TXT"), FixtureFile(c.dupes)) << c.dupes;
    if (c.titles)
      EXPECT_EQ(run.folder.Read("TITLES.TXT"), FixtureFile(c.titles)) << c.titles;
    else
      EXPECT_FALSE(run.folder.Exists("TITLES.TXT"));
    // Both work files must be gone after a finished run, also when no list was asked for.
    EXPECT_FALSE(run.folder.Exists("TMP001.TXT"));
    EXPECT_FALSE(run.folder.Exists("TMP001.SRT"));
  }
}

// One recipe gives a report without a group; a database without recipes gives one without a
// title read.
TEST(FinderRun, ASingleTitleAndNoTitleAtAll) {
  struct Case {
    std::vector<TestRecipe> recipes;
    const char* dupes;
    const char* countLine;
  } cases[] = {
      {{{"Apple Pie"}},
       "single_title_dupes.txt",
       "0 out of 1 Titles (i.e.:  0.00 %) are potential duplicates."},
      {{}, "no_title_dupes.txt", "0 out of 0 Titles (i.e.:  0.00 %) are potential duplicates."},
  };
  // With no titles the percentage must still come out as 0.00 %, so the division by the title
  // count needs its own case for zero.
  for (const Case& c : cases) {
    ProgramRun run(GemlowProfile());
    run.folder.Write("INDEX.MME", IndexBytes(c.recipes));
    run.folder.Write("GMLW.PRM", GemlowSettings({"Y", "Y", "N", "N", "N", "N"}, ".\\", {".\\"}));
    StartProcessing(run.terminal);
    ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());
    EXPECT_EQ(run.folder.Read("DUPES.TXT"), FixtureFile(c.dupes));
    // The row is padded to the screen width, so only as many characters as the expected text has
    // are compared.
    EXPECT_EQ(run.Row(10).substr(0, std::string(c.countLine).size()), c.countLine);
  }
}

TEST(FinderRun, SummaryShowsWhatTheMainOptionsRan) {
  const std::string list = "A sorted list of recipes have been saved in: ";
  const std::string database = "In your Meal-Master (tm) 8.0x database(s)  ...";
  const std::string count = "6 out of 21 Titles (i.e.: 28.57 %) are potential duplicates.";
  const std::string report = "A report has been saved in: ";
  // Without a list the duplicate figures move up two rows: the count stands on row 10 when both
  // options are on, but on row 8 when only the search ran.
  struct Case {
    std::string keepList, checkDuplicates, output;
    std::vector<std::string> rows;  // rows 4 to 12
  } cases[] = {
      {"Y",
       "Y",
       "out\\",
       {"", list + "OUT\\TITLES.TXT", "", "", database, "", count, "", report + "OUT\\DUPES.TXT"}},
      {"Y", "N", ".\\", {"", list + "TITLES.TXT", "", "", "", "", "", "", ""}},
      {"N", "Y", ".\\", {"", "", database, "", count, "", report + "DUPES.TXT", "", ""}},
      {"N", "N", ".\\", {"", "", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    ProgramRun run(GemlowProfile());
    WriteTwoDatabases(run.folder);
    // The folder is made as "out" while the summary shows OUT\, because paths from the settings
    // are put in upper case; the files must still land in this folder.
    run.folder.MakeFolder("out");
    // A stale sorted file is there before every case. Runs that sort must replace it, or its text
    // would turn up in their results.
    run.folder.Write("TMP001.SRT", "left from an earlier run\r\n");
    run.folder.Write("GMLW.PRM", GemlowSettings({c.keepList, c.checkDuplicates, "N", "N", "N", "N"},
                                                c.output, {"SOUPS\\", "MAINS\\"}));
    StartProcessing(run.terminal);
    ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());
    std::string where = c.keepList + c.checkDuplicates;
    for (int row = 4; row <= 12; ++row) {
      std::string text = run.Row(row);
      // For a blank row the search returns npos, and adding 1 wraps to 0, so the whole text is
      // erased.
      text.erase(text.find_last_not_of(' ') + 1);
      EXPECT_EQ(text, c.rows[size_t(row - 4)]) << where << " row " << row;
    }
    for (int row = 13; row <= 25; ++row) EXPECT_EQ(run.Row(row), std::string(80, ' ')) << row;
    std::string outFolder = c.output == ".\\" ? "" : "out/";
    EXPECT_EQ(run.folder.Exists(outFolder + "TITLES.TXT"), c.keepList == "Y") << where;
    EXPECT_EQ(run.folder.Exists(outFolder + "DUPES.TXT"), c.checkDuplicates == "Y") << where;
    // Only a run that used the work file removes a sorted one.
    EXPECT_EQ(run.folder.Exists("TMP001.SRT"), where == "NN") << where;
    EXPECT_FALSE(run.folder.Exists("TMP001.TXT")) << where;
  }
}

}  // namespace
