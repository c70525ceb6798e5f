// Power cuts during whole runs: every state the disk may hold afterwards, under an ordered
// metadata model, a weak POSIX one and the Windows adapter's rules (crash_states.h), recovers
// to the old index or the new one, the settings and the replace list old or new and whole, and
// a second run gives what one uninterrupted run gives (recovery_check.h). During a restore each
// folder keeps both indexes, one in use and the other as its backup, and a second restore swaps
// them again (restore_check.h).
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>

#include "crash_exploration.h"

namespace crash {
namespace {

const CrashModel kModels[] = {CrashModel::kOrderedMetadata, CrashModel::kWeakPosix,
                              CrashModel::kWindows};
// In CrashRuns().
constexpr size_t kZap = 0, kSort = 1, kZapRestore = 6, kSortRestore = 7;
// The runs that swap indexes.
const size_t kSwaps[] = {kZap, kSort, kZapRestore, kSortRestore};

struct Exploring {
  size_t run;
  CrashModel model;
  bool renamesByLink = false;  // as the host renames where the system has no renameat2
};

std::string CaseName(const ::testing::TestParamInfo<Exploring>& info) {
  std::string name = CrashRuns()[info.param.run].name + " " + NameOf(info.param.model) +
                     (info.param.renamesByLink ? " renames by link" : "");
  std::string out;
  bool upper = true;
  for (char c : name) {
    if (c == ' ') {
      upper = true;
    } else if (std::isalnum(static_cast<unsigned char>(c))) {
      out += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
  }
  return out;
}

std::vector<Exploring> AllExplorations() {
  std::vector<Exploring> all;
  for (size_t run = 0; run < CrashRuns().size(); ++run)
    for (CrashModel model : kModels) all.push_back({run, model});
  // Windows has no links; its renames never replace by themselves.
  for (size_t run : kSwaps)
    for (CrashModel model : {CrashModel::kOrderedMetadata, CrashModel::kWeakPosix})
      all.push_back({run, model, true});
  return all;
}

RecordedRun RecordWhole(const CrashRun& run, bool renamesByLink = false) {
  RecordedRun recorded = Record(run, renamesByLink);
  EXPECT_EQ(recorded.status, 0) << recorded.screen;
  EXPECT_EQ(recorded.pendingKeys, run.processes ? 1u : 0u) << recorded.screen;
  return recorded;
}

class PowerCut : public ::testing::TestWithParam<Exploring> {};

TEST_P(PowerCut, EveryCrashStateRecovers) {
  const Exploring& p = GetParam();
  const CrashRun& run = CrashRuns()[p.run];
  RecordedRun recorded = RecordWhole(run, p.renamesByLink);
  if (::testing::Test::HasFailure()) return;
  Exploration found = Explore(run, recorded, p.model, CrashSampling{});
  std::string what =
      run.name + ", " + NameOf(p.model) + (p.renamesByLink ? ", renames by link" : "");
  std::cout << CountsText(what, found) << FlushesText(recorded.recording);
  EXPECT_EQ(found.failed, 0u) << what << ": the failing states are listed above";
}

INSTANTIATE_TEST_SUITE_P(Runs, PowerCut, ::testing::ValuesIn(AllExplorations()), CaseName);

const std::string* FileOf(const CrashState& state, const std::string& name) {
  auto found = state.files.find(HostPathOf(name));
  return found == state.files.end() ? nullptr : &found->second->data;
}

// The states that failed before the changes they led to: a replace list longer than before (a
// learned pair appended in place could reach the disk as zeros), and an old index standing as
// INDEX.BAK (its rename could reach the disk before INDEX.NEW's name).
TEST(PowerCutCases, StatesThatOnceFailed) {
  using Only = std::function<bool(const CrashState&, const RecordedRun&)>;
  Only longerList = [](const CrashState& state, const RecordedRun& recorded) {
    const std::string* now = FileOf(state, "VSSL.REP");
    return now && now->size() > recorded.before.files.at(HostPathOf("VSSL.REP")).size();
  };
  Only oldIndexAsBackup = [](const CrashState& state, const RecordedRun& recorded) {
    const std::string* backup = FileOf(state, "soups/INDEX.BAK");
    return backup && *backup == recorded.before.files.at(HostPathOf("soups/INDEX.MME"));
  };
  struct Case {
    const char* what;
    size_t run;
    Only only;
  } all[] = {
      {"VSSL.REP longer than before", kZap, longerList},
      {"the old index as soups/INDEX.BAK", kZap, oldIndexAsBackup},
      {"the old index as soups/INDEX.BAK", kSort, oldIndexAsBackup},
  };
  for (const Case& c : all) {
    const CrashRun& run = CrashRuns()[c.run];
    RecordedRun recorded = RecordWhole(run);
    for (CrashModel model : kModels) {
      std::string what = run.name + ", " + NameOf(model) + ", " + c.what;
      ExploreOptions options;
      options.only = [&](const CrashState& state) { return c.only(state, recorded); };
      Exploration found = Explore(run, recorded, model, CrashSampling{}, options);
      std::cout << CountsText(what, found);
      EXPECT_GT(found.checked, 0u) << what;
      EXPECT_EQ(found.failed, 0u) << what << ": the failing states are listed above";
    }
  }
}

// No rewrite or restore flushes more than durability needs: without any one of its flushes
// (INDEX.NEW's, the folder's before, between and after the renames) some crash state fails. The
// flushes of the saves in the current folder are told too.
TEST(PowerCutFlushes, EveryFlushOfAnIndexSwapIsNeeded) {
  for (size_t r : kSwaps) {
    const CrashRun& run = CrashRuns()[r];
    RecordedRun recorded = RecordWhole(run);
    const DiskRecording& recording = recorded.recording;
    std::cout << run.name << ":\n" << FlushesText(recording);
    for (size_t i = 0; i < recording.operations.size(); ++i) {
      DiskOperation::Kind kind = recording.operations[i].kind;
      if (kind != DiskOperation::Kind::kFileFlush && kind != DiskOperation::Kind::kFolderFlush)
        continue;
      RecordedRun without = recorded;
      without.recording.operations.erase(without.recording.operations.begin() + long(i));
      // The states after the run's end first: a flush after a swap is missed there.
      std::string failing;
      for (size_t from : {without.recording.operations.size(), i})
        for (CrashModel model : kModels) {
          ExploreOptions options;
          options.firstDone = from;
          options.stopAtFailure = true;
          Exploration found = Explore(run, without, model, CrashSampling{}, options);
          if (failing.empty() && found.failed > 0)
            failing = NameOf(model) + ": " + found.failures.front();
          if (!failing.empty()) break;
        }
      std::string folder = recording.Shown(FlushedFolder(recording, i));
      std::cout << "  without operation " << i + 1 << " (" << recording.Describe(i) << " in "
                << folder
                << "): " << (failing.empty() ? "every state still recovers" : "fails, " + failing)
                << "\n";
      bool ofASwap =
          std::find(run.databases.begin(), run.databases.end(), folder) != run.databases.end();
      if (ofASwap) {
        EXPECT_FALSE(failing.empty())
            << "a flush of a swap that durability does not need: " << recording.Describe(i)
            << " in " << folder;
      }
    }
  }
}

}  // namespace
}  // namespace crash
