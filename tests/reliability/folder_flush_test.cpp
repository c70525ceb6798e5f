// A database folder that cannot be flushed after one of the swap's renames (the disk reports an
// i/o error): the run ends in the error report, the folder stands between its renames or after
// them, and the next run's path check tells the first and works on from the second.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_layout.h"
#include "failing_file_system.h"
#include "tree_snapshot.h"

namespace {

using reliability::CaseRun;
using reliability::Tool;

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(FolderFlush, AFailureAfterARenameEndsInTheErrorReport) {
  struct Case {
    const char* after;  // the rename after which SOUPS cannot be flushed
    const char* left;   // SOUPS afterwards: "between" or "after" the renames
  } cases[] = {{"INDEX.MME", "between"}, {"INDEX.NEW", "after"}};
  for (Tool tool : {Tool::kVssl, Tool::kTndr}) {
    TempFolder clean;
    reliability::WriteLayout(clean, tool);
    ASSERT_EQ(reliability::RunCase(clean, tool).status, 0);
    TreeSnapshot newIndexes = SnapshotTree(clean.Path());
    for (const Case& c : cases) {
      SCOPED_TRACE(reliability::NameOf(tool) + ", the flush after the rename of " + c.after);
      TempFolder root;
      reliability::WriteLayout(root, tool);
      TreeSnapshot before = SnapshotTree(root.Path());
      std::optional<FailingFileSystem> failing;
      std::string lastRename;
      CaseRun run = reliability::RunCase(root, tool, "cur", [&](FileSystem& host) -> FileSystem& {
        failing.emplace(host, [&](const std::string& operation, const std::string& path) {
          if (operation == "rename") lastRename = path;
          return operation == "folder-flush" && path == "SOUPS\\" && EndsWith(lastRename, c.after)
                     ? ErrorCode::kDeviceIoError
                     : 0;
        });
        return *failing;
      });
      EXPECT_EQ(run.status, 1);
      const std::string section = tool == Tool::kVssl ? "3100" : "3200";
      EXPECT_TRUE(run.Showed("An error has occured:  57 ,in section:  " + section))
          << run.LastFrame();
      TreeSnapshot after = SnapshotTree(root.Path());
      const std::string& oldIndex = *FileIn(before, "cur/SOUPS/INDEX.MME");
      const std::string& newIndex = *FileIn(newIndexes, "cur/SOUPS/INDEX.MME");
      ASSERT_TRUE(FileIn(after, "cur/SOUPS/INDEX.BAK"));
      EXPECT_EQ(*FileIn(after, "cur/SOUPS/INDEX.BAK"), oldIndex);
      const std::string* stillNew = FileIn(after, "cur/SOUPS/INDEX.NEW");
      const std::string* index = FileIn(after, "cur/SOUPS/INDEX.MME");
      if (std::string(c.left) == "between") {
        EXPECT_FALSE(index);
        EXPECT_TRUE(stillNew && *stillNew == newIndex);
      } else {
        EXPECT_FALSE(stillNew);
        EXPECT_TRUE(index && *index == newIndex);
      }
      EXPECT_EQ(*FileIn(after, "cur/MAINS/INDEX.MME"), *FileIn(before, "cur/MAINS/INDEX.MME"))
          << "a folder after the failed one was processed";

      CaseRun next = reliability::RunCase(root, tool);
      if (std::string(c.left) == "between") {
        EXPECT_TRUE(next.Showed("[INDEX.NEW ready, INDEX.BAK kept]")) << next.LastFrame();
        EXPECT_EQ(next.pendingKeys, 0u) << "the path check let the folder through";
      } else {
        EXPECT_EQ(next.status, 0) << next.LastFrame();
        EXPECT_EQ(next.pendingKeys, 1u) << next.LastFrame();
      }
    }
  }
}

}  // namespace
