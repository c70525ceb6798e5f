#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "crash_runs.h"
#include "crash_states.h"

namespace crash {

// What an exploration of a run's crash states found.
struct Exploration {
  size_t operations = 0;  // that changed the disk
  size_t built = 0;       // states built
  size_t checked = 0;     // distinct ones, each checked
  size_t failed = 0;
  std::map<std::string, size_t> losses;  // states built with each kind of loss
  std::vector<std::string> failures;     // the first few, described
};

// Checks every distinct crash state of the recorded run under the model, from firstDone
// operations made on; with stopAtFailure, until the first that fails.
Exploration Explore(const CrashRun& run, const RecordedRun& recorded, CrashModel model,
                    const CrashSampling& sampling, size_t firstDone = 0,
                    bool stopAtFailure = false);

// The counts as the test prints them.
std::string CountsText(const std::string& what, const Exploration& exploration);

// The flushes of a recorded run, counted by folder: "SOUPS: 1 file flush, 3 folder flushes".
std::string FlushesText(const DiskRecording& recording);

// The sampling for this build: fewer states under the sanitizers, which run many times slower.
CrashSampling BuildSampling();
bool SampledFewer();

}  // namespace crash
