// Power cuts during whole runs: every state the disk may hold afterwards, under an ordered
// metadata model, a weak POSIX one and the Windows adapter's rules (crash_states.h), recovers
// to the old index or the new one, the settings and the replace list old or new and whole, and
// a second run gives what one uninterrupted run gives (recovery_check.h).
#include <gtest/gtest.h>

#include <iostream>

#include "crash_exploration.h"

namespace crash {
namespace {

struct Exploring {
  size_t run;
  CrashModel model;
};

std::string CaseName(const ::testing::TestParamInfo<Exploring>& info) {
  std::string name = CrashRuns()[info.param.run].name + " " + NameOf(info.param.model);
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
    for (CrashModel model :
         {CrashModel::kOrderedMetadata, CrashModel::kWeakPosix, CrashModel::kWindows})
      all.push_back({run, model});
  return all;
}

class PowerCut : public ::testing::TestWithParam<Exploring> {};

TEST_P(PowerCut, EveryCrashStateRecovers) {
  const CrashRun& run = CrashRuns()[GetParam().run];
  RecordedRun recorded = Record(run);
  ASSERT_EQ(recorded.status, 0) << recorded.screen;
  ASSERT_EQ(recorded.pendingKeys, run.processes ? 1u : 0u) << recorded.screen;
  Exploration found = Explore(run, recorded, GetParam().model, BuildSampling());
  std::string what = run.name + ", " + NameOf(GetParam().model);
  std::cout << CountsText(what, found) << FlushesText(recorded.recording);
  EXPECT_EQ(found.failed, 0u) << CountsText(what, found);
}

INSTANTIATE_TEST_SUITE_P(Runs, PowerCut, ::testing::ValuesIn(AllExplorations()), CaseName);

}  // namespace
}  // namespace crash
