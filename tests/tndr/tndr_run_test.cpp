#include "tndr_process.h"

#include <gtest/gtest.h>

#include "failing_file_system.h"
#include "process_threads.h"
#include "tndr_fixtures.h"
#include "thread_watch.h"
#include "system_info.h"

namespace {

const std::string kNoFilter(15, ' ');

// Two databases: SOUPS on page 1, row 1, MAINS on page 2, row 3.
void WriteDatabases(ProgramRun& run, const std::vector<std::string>& options,
                    const std::string& output) {
  run.folder.Write("soups/INDEX.MME",
                   TndrIndex({{"Zucchini  Soup"}, {"apple pie", -1, true}, {"Apple & Pie"}}));
  run.folder.Write("mains/INDEX.MME", TndrIndex({{"Stew"}, {"  Chili"}}));
  std::vector<std::string> folders(13);
  folders[0] = "SOUPS\\";
  folders[12] = "MAINS\\";
  run.folder.Write("TNDR.PRM", SettingsText(options, output, folders));
}

// The rewrites' parallel work is done by one set of threads, the pool the run starts with: no
// step starts threads of its own, and every one of them holds the interrupts, which reach only
// the main thread (it holds them during a swap).
TEST(TndrRun, ItsThreadsAreTheRunsPoolAndHoldTheInterrupts) {
  if (!ThreadWatch::CanCount()) GTEST_SKIP() << "the process's threads cannot be counted here";
  ProgramRun run(TndrProfile());
  std::vector<std::string> folders;
  for (const char* folder : {"A", "B", "C"}) {
    std::vector<TndrRecipe> recipes;
    for (int i = 0; i < 5000; ++i) recipes.push_back({"Title " + std::to_string(i * 7919 % 5000)});
    run.folder.Write(std::string(folder) + "/INDEX.MME", TndrIndex(recipes));
    folders.push_back(std::string(folder) + "\\");
  }
  run.folder.Write("TNDR.PRM",
                   SettingsText({"N", "Y", "Y", "N", "Y", "Y", kNoFilter}, ".\\", folders));
  FailingFileSystem files(run.files);
  ThreadWatch watch(files);
  run.fileSystem = &files;
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0);
  watch.ExpectOnePoolHoldingTheInterrupts();
}

TEST(TndrRun, AFailureIsReportedWithTheSectionOfItsStep) {
  const std::vector<std::string> both = {"Y", "Y", "N", "N", "N", "N", kNoFilter};
  const std::vector<std::string> listOnly = {"Y", "N", "N", "N", "N", "N", kNoFilter};
  struct Case {
    std::vector<std::string> options;
    const char* operation;
    const char* path;  // part of the path
    int code;
    const char* section;
    int passes = 0;  // matching operations that go through before the one that fails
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
      // (each of the three sorts looks for a stale TMP001.SRT before the end does)
      {both, "identity", "TMP001.SRT", ErrorCode::kDeviceIoError, "3000", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.section);
    ProgramRun run(TndrProfile());
    WriteDatabases(run, c.options, ".\\");
    // Only the processing's own calls fail, from the first work file on; the path screen's
    // checks before it look at the same files (and the start looks for stale work files).
    bool processing = false;
    int passes = c.passes;
    FailingFileSystem failing(run.files, [&](const std::string& op, const std::string& path) {
      processing = processing || (path == "TMP001.TXT" && op != "identity");
      if (!processing || op != c.operation || path.find(c.path) == std::string::npos) return 0;
      return passes-- > 0 ? 0 : c.code;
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

// One set of threads for the whole run, the pool's, which hold the interrupts: the same ones as
// each database's sort begins and as the titles list's gathering begins.
TEST(TndrRun, EveryStepWorksOnTheRunsOneSetOfThreads) {
  ProgramRun run(TndrProfile());
  WriteDatabases(run, {"Y", "Y", "N", "N", "N", "N", kNoFilter}, ".\\");
  std::vector<std::vector<ProcessThread>> seen;
  FailingFileSystem watching(run.files, [&](const std::string& operation, const std::string& path) {
    if (operation == "write" && path == "TMP001.TXT") seen.push_back(ProcessThreads());
    return 0;
  });
  run.fileSystem = &watching;
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0);
  ASSERT_EQ(seen.size(), 3u);  // two databases, then the titles list
  if (seen[0].empty()) GTEST_SKIP() << "the system does not show the process's threads";
  for (const std::vector<ProcessThread>& threads : seen) {
    EXPECT_EQ(threads.size(), size_t(UsableCores()));
    EXPECT_TRUE(threads[0].caller && !threads[0].holdsInterrupts);
    for (size_t t = 1; t < threads.size(); ++t) EXPECT_TRUE(threads[t].holdsInterrupts) << t;
  }
}

}  // namespace
