#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "crash_runs.h"
#include "crash_states.h"

namespace crash {

// What an exploration of a run's crash states found.
struct Exploration {
  size_t operations = 0;      // that changed the disk
  size_t built = 0;           // states built
  size_t points = 0;          // numbers of operations made after which the power failed
  size_t sampledPoints = 0;   // those with too many states to build all: sampled
  size_t checked = 0;         // distinct ones, each checked
  size_t betweenRenames = 0;  // of those, with a swap cut short between its renames
  size_t failed = 0;
  std::map<std::string, size_t> losses;  // states built with each kind of loss
  std::vector<std::string> failures;     // the first few, described
};

struct ExploreOptions {
  size_t firstDone = 0;                              // states from this many operations made on
  bool stopAtFailure = false;                        // until the first that fails
  std::function<bool(const CrashState&)> only = {};  // the states to check; none: all
};

// Checks every distinct crash state of the recorded run under the model.
Exploration Explore(const CrashRun& run, const RecordedRun& recorded, CrashModel model,
                    const CrashSampling& sampling, const ExploreOptions& options = {});

// The counts as the test prints them.
std::string CountsText(const std::string& what, const Exploration& exploration);

// The folder a flush of the recording is for: the folder flushed, or the one that held the
// flushed file when it was made.
std::string FlushedFolder(const DiskRecording& recording, size_t operation);
// The flushes of a recorded run, counted by folder: "soups: 1 file flush, 3 folder flushes".
std::string FlushesText(const DiskRecording& recording);

}  // namespace crash
