/*
 * Walks the states a power cut can leave of a recorded run, checks the distinct ones and turns the
 * result into text. Explore hands a callback to ForEachCrashState; the callback filters, counts
 * and fingerprints a state before passing it to the one StateCheck chosen for the run, and its
 * return value decides whether the walk goes on. CountsText prints the totals, while FlushesText
 * tallies the recording's flushes by the folder that FlushedFolder finds.
 */
#include "crash_exploration.h"

#include <memory>
#include <set>
#include <sstream>
#include <unordered_set>

#include "recovery_check.h"
#include "restore_check.h"

namespace crash {

namespace {

// Limits only the descriptions kept; the failed count goes on past it.
constexpr size_t kFailuresShown = 5;

std::unique_ptr<StateCheck> CheckOf(const CrashRun& run, const RecordedRun& recorded) {
  if (run.restore) return std::make_unique<RestoreCheck>(run, recorded);
  return std::make_unique<RecoveryCheck>(run, recorded);
}

}  // namespace

Exploration Explore(const CrashRun& run, const RecordedRun& recorded, CrashModel model,
                    const CrashSampling& sampling, const ExploreOptions& options) {
  std::unique_ptr<StateCheck> check = CheckOf(run, recorded);
  std::unordered_set<std::uint64_t> seen;
  Exploration found;
  found.operations = recorded.recording.operations.size();
  std::set<size_t> points, sampledPoints;
  ForEachCrashState(
      recorded.recording, model, sampling,
      [&](const CrashState& state) {
        if (options.only && !options.only(state)) return true;
        // Counted before duplicates are dropped, as are the points and losses: three states of
        // which two are equal give built 3 and checked 2.
        ++found.built;
        points.insert(state.done);
        if (state.sampled) sampledPoints.insert(state.done);
        for (const std::string& loss : state.losses) ++found.losses[loss];
        if (!seen.insert(state.Fingerprint()).second) return true;
        ++found.checked;
        bool betweenRenames = false;
        std::string failure = check->Check(state, betweenRenames);
        if (betweenRenames) ++found.betweenRenames;
        if (failure.empty()) return true;
        ++found.failed;
        if (found.failures.size() < kFailuresShown)
          found.failures.push_back(state.Describe(recorded.recording) + "\n  -> " + failure);
        // False ends the walk, so with stopAtFailure the totals cover only the states up to the
        // first failure.
        return !options.stopAtFailure;
      },
      options.firstDone);
  found.points = points.size();
  found.sampledPoints = sampledPoints.size();
  return found;
}

std::string CountsText(const std::string& what, const Exploration& e) {
  std::ostringstream out;
  // Sampled points are a subset of the points, so the subtraction cannot wrap: 40 points with 6
  // sampled print 34 and 6.
  out << what << ": " << e.operations << " operations change the disk; power cut after each ("
      << e.points << " points): every state built at " << e.points - e.sampledPoints
      << ", a fixed-seed sample at " << e.sampledPoints << "; " << e.built
      << " crash states built, " << e.checked << " distinct ones checked (" << e.betweenRenames
      << " of them a swap between its renames, told by the path screen), " << e.failed
      << " failed\n";
  out << "  losses among the states built:";
  const char* separator = " ";
  for (const auto& [loss, count] : e.losses) {
    out << separator << loss << " " << count;
    separator = ", ";
  }
  out << "\n";
  for (const std::string& failure : e.failures) out << "  " << failure << "\n";
  return out.str();
}

std::string FlushedFolder(const DiskRecording& recording, size_t operation) {
  const DiskOperation& flush = recording.operations[operation];
  if (flush.kind == DiskOperation::Kind::kFolderFlush) return flush.path;
  // The names are those from before the run, so a file the run made is not found here and is
  // looked up by its create operation instead.
  for (const auto& [path, file] : recording.names)
    if (file == flush.file) return FolderOfHostPath(path);
  for (const DiskOperation& op : recording.operations)
    if (op.kind == DiskOperation::Kind::kCreate && op.file == flush.file)
      return FolderOfHostPath(op.path);
  // A flush that matches neither is still counted, under this name.
  return "?";
}

std::string FlushesText(const DiskRecording& recording) {
  std::map<std::string, std::pair<int, int>> counts;  // folder -> file flushes, folder flushes
  for (size_t i = 0; i < recording.operations.size(); ++i) {
    DiskOperation::Kind kind = recording.operations[i].kind;
    if (kind == DiskOperation::Kind::kFileFlush) ++counts[FlushedFolder(recording, i)].first;
    if (kind == DiskOperation::Kind::kFolderFlush) ++counts[FlushedFolder(recording, i)].second;
  }
  std::ostringstream out;
  for (const auto& [folder, count] : counts) {
    std::string shown = recording.Shown(folder);
    out << "  flushes in " << (shown == "." ? "the current folder" : shown) << ": " << count.first
        << " of files, " << count.second << " of the folder\n";
  }
  return out.str();
}

}  // namespace crash
