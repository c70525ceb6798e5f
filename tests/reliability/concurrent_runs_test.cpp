// Two runs at once, each with its own file system as two processes have (their locks exclude
// each other as between processes): every pair of programs on one database folder from two
// current folders, and in one current folder on different databases, the second started while
// the first holds its locks, is in the middle of its work, and is at its swap. The first always
// ends as it would alone; the second is turned away at the path check or at its start, unless
// both only read.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "case_layout.h"
#include "failing_file_system.h"
#include "recipe_data.h"
#include "tree_snapshot.h"

namespace {

using reliability::CaseRun;
using reliability::Tool;

bool IsSettings(const std::string& path) {
  return path.find(".PR") != std::string::npos;
}

struct Moment {
  const char* what;
  std::function<bool(const std::string& operation, const std::string& path)> at;
};

const std::vector<Moment> kMoments = {
    // The settings are saved once the path check has passed and ENTER has been pressed.
    {"holding its locks",
     [](const std::string& op, const std::string& path) {
       return op == "write" && IsSettings(path);
     }},
    {"in the middle of its work",
     [](const std::string& op, const std::string& path) {
       return (op == "file-write" || op == "file-append") && !IsSettings(path);
     }},
    // A sort held in memory renames nothing: its end is where the empty work file goes.
    {"at its swap or its sort's end",
     [](const std::string& op, const std::string& path) {
       return ((op == "rename" || op == "replace") && !IsSettings(path)) ||
              (op == "delete" && path == "TMP001.TXT");
     }},
};

// Runs the first program on a thread until the moment, the second to its end meanwhile, then
// lets the first go on.
struct Pair {
  CaseRun first, second;
  bool paused = false;

  void Run(const TempFolder& root, Tool a, const std::string& aFolder, Tool b,
           const std::string& bFolder, const Moment& moment) {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, released = false, finished = false;
    std::unique_ptr<FailingFileSystem> pausing;
    auto rule = [&](const std::string& operation, const std::string& path) {
      std::unique_lock<std::mutex> lock(mutex);
      if (!held && moment.at(operation, path)) {
        held = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
      }
      return 0;
    };
    std::thread thread([&] {
      first = reliability::RunCase(root, a, aFolder, [&](FileSystem& host) -> FileSystem& {
        pausing = std::make_unique<FailingFileSystem>(host, rule);
        return *pausing;
      });
      std::lock_guard<std::mutex> lock(mutex);
      finished = true;
      changed.notify_all();
    });
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return held || finished; });
      paused = held;
    }
    second = reliability::RunCase(root, b, bFolder);
    {
      std::lock_guard<std::mutex> lock(mutex);
      released = true;
      changed.notify_all();
    }
    thread.join();
  }
};

// The second program's settings, naming the first one's databases from its own folder.
void WriteSecond(const TempFolder& root, Tool tool, const std::string& folder,
                 const std::vector<std::string>& databases) {
  root.MakeFolder(folder + "/OUT");
  root.Write(folder + "/" + reliability::ProfileOf(tool).settingsFile,
             SettingsText(reliability::OptionsOf(tool), "OUT\\", databases));
}

}  // namespace

TEST(ConcurrentRuns, EveryPairOnOneFolderOrInOneCurrentFolder) {
  std::map<Tool, TreeSnapshot> alone;
  for (Tool tool : reliability::AllTools()) {
    TempFolder root;
    reliability::WriteLayout(root, tool, "a");
    EXPECT_EQ(reliability::RunCase(root, tool, "a").status, 0);
    alone[tool] = SnapshotTree(root.Path());
  }
  const std::vector<std::string> databases = {"a/SOUPS", "a/MAINS"};
  for (Tool a : reliability::AllTools()) {
    for (Tool b : reliability::AllTools()) {
      for (bool oneCurrentFolder : {false, true}) {
        for (const Moment& moment : kMoments) {
          SCOPED_TRACE(reliability::NameOf(a) + " then " + reliability::NameOf(b) +
                       (oneCurrentFolder ? " in one current folder" : " on one folder") +
                       ", the second started with the first " + moment.what);
          TempFolder root;
          reliability::WriteLayout(root, a, "a");
          std::string bFolder = oneCurrentFolder ? "a" : "b";
          if (oneCurrentFolder) {
            root.Write("a/OTHER/INDEX.MME", reliability::IndexBytes({{"Other"}, {"Another"}}));
            if (a != b) WriteSecond(root, b, "a", {"OTHER\\"});
          } else {
            WriteSecond(root, b, "b", {"..\\A\\SOUPS\\", "..\\A\\MAINS\\"});
          }
          TreeSnapshot before = SnapshotTree(root.Path());
          Pair pair;
          pair.Run(root, a, "a", b, bFolder, moment);
          TreeSnapshot after = SnapshotTree(root.Path());
          EXPECT_TRUE(pair.paused) << "the first run never came to that moment";

          // The first ends as it would alone.
          EXPECT_EQ(pair.first.status, 0) << pair.first.LastFrame();
          EXPECT_EQ(pair.first.pendingKeys, 1u) << pair.first.LastFrame();
          for (const std::string& db : databases) {
            EXPECT_TRUE(*FileIn(after, db + "/INDEX.MME") == *FileIn(alone[a], db + "/INDEX.MME"))
                << db << " is not as the first run leaves it alone";
          }
          reliability::ExpectOldOrNew(before, after, alone[a], databases);

          // The second is turned away, unless both only read one folder.
          const CaseRun& second = pair.second;
          if (oneCurrentFolder) {
            EXPECT_EQ(second.status, 75) << second.LastFrame();
            EXPECT_TRUE(second.Showed(reliability::NameOf(b) +
                                      ": the current folder is in use by another program"))
                << second.LastFrame();
            EXPECT_TRUE(*FileIn(after, "a/OTHER/INDEX.MME") == *FileIn(before, "a/OTHER/INDEX.MME"))
                << "the second run changed its database";
          } else if (!reliability::Rewrites(a) && !reliability::Rewrites(b)) {
            EXPECT_EQ(second.status, 0) << second.LastFrame();
            EXPECT_EQ(second.pendingKeys, 1u) << "the second run did not go through";
          } else {
            EXPECT_EQ(second.status, 0) << second.LastFrame();
            EXPECT_EQ(second.pendingKeys, 0u) << second.LastFrame();
            EXPECT_TRUE(second.Showed("[In use by another program]")) << second.LastFrame();
          }
        }
      }
    }
  }
}
