#include "sorter_process.h"

#include <gtest/gtest.h>

#include "failing_file_system.h"
#include "sorter_fixtures.h"

namespace {

const std::string kNoFilter(15, ' ');

struct Databases {
  std::string soups, mains;
};

// Two databases: SOUPS on page 1, row 1, MAINS on page 2, row 3.
Databases WriteDatabases(ProgramRun& run, const std::vector<std::string>& options,
                         const std::string& output) {
  Databases d{SorterIndex({{"Zucchini  Soup"}, {"apple pie", -1, true}, {"Apple & Pie"}}),
              SorterIndex({{"Stew"}, {"  Chili"}})};
  run.folder.MakeFolder("soups");
  run.folder.MakeFolder("mains");
  run.folder.Write("soups/INDEX.MME", d.soups);
  run.folder.Write("mains/INDEX.MME", d.mains);
  std::vector<std::string> folders(13);
  folders[0] = "SOUPS\\";
  folders[12] = "MAINS\\";
  run.folder.Write("TNDR.PRM", SettingsText(options, output, folders));
  return d;
}

std::string ListLine(const std::string& title, const std::string& number,
                     const std::string& folder) {
  return title + std::string(60 - title.size(), ' ') + " " + number + " " + folder;
}

const std::vector<std::string> kHeading = {"Title" + std::string(56, ' ') + "Number Database",
                                           "-----" + std::string(56, ' ') + "------ --------", ""};

std::vector<std::string> WithHeading(std::vector<std::string> lines) {
  lines.insert(lines.begin(), kHeading.begin(), kHeading.end());
  return lines;
}

TEST(SorterRun, TitlesListAloneShowsTitlesAsStoredAndChangesNoIndex) {
  ProgramRun run(TandrilProfile());
  Databases d = WriteDatabases(run, {"Y", "N", "Y", "N", "N", "Y", kNoFilter}, "OUT\\");
  run.folder.MakeFolder("out");
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0);
  EXPECT_EQ(SplitCrLf(run.folder.Read("out/TITLES.TXT")),
            WithHeading({ListLine("  Chili", "     2", "MAINS\\"),
                         ListLine("Apple & Pie", "     3", "SOUPS\\"),
                         ListLine("Stew", "     1", "MAINS\\"),
                         ListLine("Zucchini  Soup", "     1", "SOUPS\\")}));
  EXPECT_EQ(run.folder.Read("soups/INDEX.MME"), d.soups);
  EXPECT_EQ(run.folder.Read("mains/INDEX.MME"), d.mains);
  EXPECT_FALSE(run.folder.Exists("soups/INDEX.BAK"));
  EXPECT_EQ(run.Row(4), std::string(80, ' '));
  EXPECT_EQ(run.Row(5).substr(0, 59),
            "A sorted list of recipes have been saved in: OUT\\TITLES.TXT");
  EXPECT_EQ(run.Row(6), std::string(80, ' '));
  EXPECT_EQ(run.Row(7), std::string(80, ' '));
  EXPECT_FALSE(run.folder.Exists("TMP001.SRT"));
  EXPECT_FALSE(run.folder.Exists("TMP001.TXT"));
}

TEST(SorterRun, SortingAloneRewritesEveryDatabaseAndWritesNoList) {
  ProgramRun run(TandrilProfile());
  Databases d = WriteDatabases(run, {"N", "Y", "Y", "N", "N", "Y", kNoFilter}, ".\\");
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0);
  EXPECT_EQ(run.folder.Read("soups/INDEX.BAK"), d.soups);
  EXPECT_EQ(run.folder.Read("mains/INDEX.BAK"), d.mains);
  std::string soups = run.folder.Read("soups/INDEX.MME");
  EXPECT_EQ(Record(soups, 2).substr(1, 12), "Apple And Pi");
  EXPECT_EQ(Record(soups, 3).substr(1, 9), "apple pie");
  EXPECT_EQ(Record(soups, 4).substr(1, 14), "Zucchini Soup ");
  EXPECT_EQ(Record(run.folder.Read("mains/INDEX.MME"), 2).substr(0, 6),
            "\x05"
            "Chili");
  EXPECT_FALSE(run.folder.Exists("TITLES.TXT"));
  EXPECT_EQ(run.Row(4), std::string(80, ' '));
  EXPECT_EQ(run.Row(5).substr(0, 48), "Your database(s) have been sorted and filtered. ");
  EXPECT_EQ(run.Row(6), std::string(80, ' '));
  EXPECT_FALSE(run.folder.Exists("TMP001.SRT"));
}

TEST(SorterRun, BothOptionsListTheSortedNumbersAndCleanedTitles) {
  ProgramRun run(TandrilProfile());
  WriteDatabases(run, {"Y", "Y", "Y", "N", "N", "Y", kNoFilter}, ".\\");
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0);
  // The flagged "apple pie" is sorted but never listed.
  EXPECT_EQ(
      SplitCrLf(run.folder.Read("TITLES.TXT")),
      WithHeading({ListLine("Apple And Pie", "     1", "SOUPS\\"),
                   ListLine("Chili", "     1", "MAINS\\"), ListLine("Stew", "     2", "MAINS\\"),
                   ListLine("Zucchini Soup", "     3", "SOUPS\\")}));
  EXPECT_EQ(run.Row(5).substr(0, 56), "A sorted list of recipes have been saved in: TITLES.TXT ");
  EXPECT_EQ(run.Row(6), std::string(80, ' '));
  EXPECT_EQ(run.Row(7).substr(0, 47), "Your database(s) have been sorted and filtered.");
  EXPECT_EQ(run.Row(8), std::string(80, ' '));
  EXPECT_FALSE(run.folder.Exists("TMP001.SRT"));
}

TEST(SorterRun, NeitherOptionTouchesNothingAndShowsOnlyTheHeaderBar) {
  ProgramRun run(TandrilProfile());
  Databases d = WriteDatabases(run, {"N", "N", "Y", "N", "N", "Y", kNoFilter}, ".\\");
  run.folder.Write("TMP001.SRT", "left from an earlier run\r\n");
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0);
  EXPECT_EQ(run.folder.Read("soups/INDEX.MME"), d.soups);
  EXPECT_TRUE(run.folder.Exists("TMP001.SRT"));
  EXPECT_FALSE(run.folder.Exists("TITLES.TXT"));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(run.Row(row), std::string(80, ' ')) << row;
}

TEST(SorterRun, AFolderWhosePathBeginsWithADigitIsSortedToo) {
  ProgramRun run(TandrilProfile());
  const std::string index = SorterIndex({{"Zucchini Bread"}, {"apple pie"}});
  run.folder.Write("1mm/INDEX.MME", index);
  run.folder.Write("TNDR.PRM",
                   SettingsText({"N", "Y", "N", "N", "N", "N", kNoFilter}, ".\\", {"1MM\\"}));
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0);
  EXPECT_EQ(run.Row(5).substr(0, 47), "Your database(s) have been sorted and filtered.");
  EXPECT_EQ(run.folder.Read("1mm/INDEX.BAK"), index);
  EXPECT_EQ(run.folder.Read("1mm/INDEX.MME").substr(2 * 634, 60).substr(0, 14),
            std::string("\x0EZucchini Brea"));
}

}  // namespace

namespace {

TEST(SorterRun, AFailureIsReportedWithTheSectionOfItsStep) {
  const std::vector<std::string> both = {"Y", "Y", "N", "N", "N", "N", kNoFilter};
  const std::vector<std::string> listOnly = {"Y", "N", "N", "N", "N", "N", kNoFilter};
  struct Case {
    std::vector<std::string> options;
    const char* operation;
    const char* path;  // part of the path
    int code;
    const char* section;
  } cases[] = {
      // the sort form's gathering, the sort step, the rewrite
      {both, "file-read", "MAINS\\INDEX.MME", ErrorCode::kDeviceIoError, "3200"},
      {both, "replace", "TMP001.SRT", ErrorCode::kDiskFull, "3200"},
      {both, "write", "INDEX.NEW", ErrorCode::kPermissionDenied, "3200"},
      // the list form's gathering and its sort step
      {listOnly, "file-read", "MAINS\\INDEX.MME", ErrorCode::kDeviceIoError, "3100"},
      {listOnly, "replace", "TMP001.SRT", ErrorCode::kDiskFull, "3200"},
      // the titles list; after the summary
      {both, "write", "TITLES.TXT", ErrorCode::kPermissionDenied, "3300"},
      {both, "delete", "TMP001.SRT", ErrorCode::kPermissionDenied, "3000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.section);
    ProgramRun run(TandrilProfile());
    WriteDatabases(run, c.options, ".\\");
    // Only the processing's own calls fail, from the first work file on; the path screen's
    // checks before it look at the same files.
    bool processing = false;
    FailingFileSystem failing(run.files, [&](const std::string& op, const std::string& path) {
      processing = processing || path == "TMP001.TXT";
      return processing && op == c.operation && path.find(c.path) != std::string::npos ? c.code : 0;
    });
    run.fileSystem = &failing;
    StartProcessing(run.terminal);
    EXPECT_EQ(run.Run(), 1);
    std::string report = FrameText(run.terminal.LastFrame());
    EXPECT_NE(report.find("An error has occured:  " + std::to_string(c.code) +
                          " ,in section:  " + c.section + "\n"),
              std::string::npos)
        << report;
  }
}

}  // namespace
