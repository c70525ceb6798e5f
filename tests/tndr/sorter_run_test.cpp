#include "sorter_process.h"

#include <gtest/gtest.h>

#include "failing_file_system.h"
#include "sorter_fixtures.h"

namespace {

const std::string kNoFilter(15, ' ');

// Two databases: SOUPS on page 1, row 1, MAINS on page 2, row 3.
void WriteDatabases(ProgramRun& run, const std::vector<std::string>& options,
                    const std::string& output) {
  run.folder.Write("soups/INDEX.MME",
                   SorterIndex({{"Zucchini  Soup"}, {"apple pie", -1, true}, {"Apple & Pie"}}));
  run.folder.Write("mains/INDEX.MME", SorterIndex({{"Stew"}, {"  Chili"}}));
  std::vector<std::string> folders(13);
  folders[0] = "SOUPS\\";
  folders[12] = "MAINS\\";
  run.folder.Write("TNDR.PRM", SettingsText(options, output, folders));
}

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
      {both, "delete", "TMP001.TXT", ErrorCode::kPermissionDenied, "3200"},
      {both, "write", "INDEX.NEW", ErrorCode::kPermissionDenied, "3200"},
      // the list form's gathering and its sort step
      {listOnly, "file-read", "MAINS\\INDEX.MME", ErrorCode::kDeviceIoError, "3100"},
      {listOnly, "delete", "TMP001.TXT", ErrorCode::kPermissionDenied, "3200"},
      // the titles list; after the summary
      {both, "write", "TITLES.TXT", ErrorCode::kPermissionDenied, "3300"},
      {both, "length", "TMP001.SRT", ErrorCode::kDeviceIoError, "3000"},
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
