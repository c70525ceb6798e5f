// The recording file system and the models of what a power cut leaves, on small runs of file
// operations made by hand.
#include "crash_states.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "recording_file_system.h"

namespace {

using Kind = DiskOperation::Kind;
const CrashModel kModels[] = {CrashModel::kOrderedMetadata, CrashModel::kWeakPosix,
                              CrashModel::kWindows};

// A recording of steps made through a RecordingFileSystem on a disk holding "A" and "B".
DiskRecording Recorded(const std::function<void(FileSystem&)>& steps) {
  MemoryFileSystem disk("/WORK");
  disk.WriteFile("A", "old a");
  disk.WriteFile("B", "old b");
  RecordingFileSystem recording(disk);
  steps(recording);
  return recording.Recording();
}

void Write(FileSystem& files, const std::string& name, const std::string& bytes, bool flush) {
  auto file = files.Open(name, OpenMode::kWrite);
  file->Append(bytes.data(), bytes.size());
  if (flush) file->Sync();
  file->Close();
}

// What a name held, over every crash state ("-" for missing).
std::set<std::string> Held(const DiskRecording& recording, CrashModel model,
                           const std::string& name) {
  std::set<std::string> held;
  ForEachCrashState(recording, model, {}, [&](const CrashState& state) {
    auto file = state.files.find(name);
    held.insert(file == state.files.end() ? "-" : file->second->data);
    return true;
  });
  return held;
}

TEST(RecordingFileSystem, RecordsWhatReachesTheDiskUnderCanonicalNames) {
  DiskRecording recording = Recorded([](FileSystem& files) {
    Write(files, ".\\a$", "new", true);
    files.Replace("A$", ".\\a");
    files.FlushFolder(".\\");
    files.Delete("b");
  });
  std::vector<std::string> steps;
  for (size_t i = 0; i < recording.operations.size(); ++i) steps.push_back(recording.Describe(i));
  EXPECT_EQ(steps,
            (std::vector<std::string>{"create A$", "write 3 bytes at 0 of file 2", "flush file 2",
                                      "rename A$ -> A", "flush folder .", "unlink B"}));
  EXPECT_EQ(recording.names.at("/WORK/A"), 0);
  EXPECT_EQ(recording.initial[0], "old a");
}

// A file saved whole through a flushed temporary file and a rename is old or new after every
// power cut, in every model; without the temporary file's flush, the rename may reach the disk
// before its data.
TEST(CrashStates, ASaveThroughAFlushedTemporaryFileIsOldOrNew) {
  std::string bytes(5000, 'n');  // two blocks
  for (bool flushed : {true, false}) {
    DiskRecording recording = Recorded([&](FileSystem& files) {
      Write(files, "A$", bytes, flushed);
      files.Replace("A$", "A");
      files.FlushFolder(".\\");
    });
    for (CrashModel model : kModels) {
      SCOPED_TRACE(NameOf(model) + (flushed ? "" : ", not flushed"));
      std::set<std::string> a = Held(recording, model, "/WORK/A");
      if (flushed) {
        EXPECT_EQ(a, (std::set<std::string>{"old a", bytes}));
      } else {
        EXPECT_TRUE(a.count("")) << "the length lost too";
        EXPECT_TRUE(a.count(std::string(5000, '\0'))) << "the length kept, every block lost";
        EXPECT_TRUE(a.count(std::string(4096, 'n') + std::string(904, '\0')))
            << "the second block lost";
      }
    }
  }
}

// Two renames of different files: only the weak model keeps the second without the first when
// no folder flush stands between them. Windows writes Rename through.
TEST(CrashStates, OnlyTheWeakModelReordersRenamesOfDifferentFiles) {
  for (bool flushBetween : {false, true}) {
    DiskRecording recording = Recorded([&](FileSystem& files) {
      files.Rename("A", "C");
      if (flushBetween) files.FlushFolder(".\\");
      files.Rename("B", "A");
    });
    for (CrashModel model : kModels) {
      SCOPED_TRACE(NameOf(model) + (flushBetween ? ", flushed between" : ""));
      bool lostTheOld = false;
      ForEachCrashState(recording, model, {}, [&](const CrashState& state) {
        bool hasC = state.files.count("/WORK/C") > 0;
        auto a = state.files.find("/WORK/A");
        lostTheOld = lostTheOld || (!hasC && a != state.files.end() && a->second->data == "old b");
        return true;
      });
      EXPECT_EQ(lostTheOld, model == CrashModel::kWeakPosix && !flushBetween);
    }
  }
}

// On Windows a folder flush does nothing; a rename not written through (ReplaceScratch) lasts
// once a file's flush has put the file system's log on the disk.
TEST(CrashStates, OnWindowsOnlyAWrittenThroughRenameOrAFileFlushLasts) {
  DiskRecording recording = Recorded([](FileSystem& files) {
    files.ReplaceScratch("A", "C");
    files.FlushFolder(".\\");
    Write(files, "D", "d", true);
  });
  auto lostAfter = [&](CrashModel model, size_t done) {
    bool lost = false;
    ForEachCrashState(
        recording, model, {},
        [&](const CrashState& state) {
          lost = lost || state.files.count("/WORK/A") > 0;
          return true;
        },
        done);
    return lost;
  };
  // Operations: rename, folder flush, create D, write, flush of D.
  ASSERT_EQ(recording.operations.size(), 5u);
  EXPECT_EQ(recording.operations[4].kind, Kind::kFileFlush);
  EXPECT_TRUE(lostAfter(CrashModel::kWindows, 2));
  EXPECT_FALSE(lostAfter(CrashModel::kWindows, 5));
  EXPECT_FALSE(lostAfter(CrashModel::kOrderedMetadata, 2));
}

}  // namespace
