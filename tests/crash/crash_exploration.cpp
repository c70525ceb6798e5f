#include "crash_exploration.h"

#include <sstream>
#include <unordered_set>

#include "recovery_check.h"

namespace crash {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr size_t kFailuresShown = 5;

}  // namespace

bool SampledFewer() {
  return kSanitized;
}

CrashSampling BuildSampling() {
  CrashSampling sampling;
  if (kSanitized) {
    sampling.nameChoices = 12;
    sampling.dataChoices = 1;
  }
  return sampling;
}

Exploration Explore(const CrashRun& run, const RecordedRun& recorded, CrashModel model,
                    const CrashSampling& sampling, size_t firstDone, bool stopAtFailure) {
  RecoveryCheck check(run, recorded);
  std::unordered_set<std::uint64_t> seen;
  Exploration found;
  found.operations = recorded.recording.operations.size();
  ForEachCrashState(
      recorded.recording, model, sampling,
      [&](const CrashState& state) {
        ++found.built;
        for (const std::string& loss : state.losses) ++found.losses[loss];
        if (!seen.insert(state.Fingerprint()).second) return true;
        ++found.checked;
        std::string failure = check.Check(state);
        if (failure.empty()) return true;
        ++found.failed;
        if (found.failures.size() < kFailuresShown)
          found.failures.push_back(state.Describe(recorded.recording) + "\n  -> " + failure);
        return !stopAtFailure;
      },
      firstDone);
  return found;
}

std::string CountsText(const std::string& what, const Exploration& e) {
  std::ostringstream out;
  out << what << ": " << e.operations << " operations that change the disk, " << e.built
      << " crash states built" << (SampledFewer() ? " (a smaller sample: sanitizer build)" : "")
      << ", " << e.checked << " distinct ones checked, " << e.failed << " failed\n";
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

std::string FlushesText(const DiskRecording& recording) {
  // The folder each file was named in first.
  std::map<int, std::string> home;
  for (const auto& [path, file] : recording.names) home[file] = FolderOfHostPath(path);
  for (const DiskOperation& op : recording.operations)
    if (op.kind == DiskOperation::Kind::kCreate) home.emplace(op.file, FolderOfHostPath(op.path));
  std::map<std::string, std::pair<int, int>> counts;  // folder -> file flushes, folder flushes
  for (const DiskOperation& op : recording.operations) {
    if (op.kind == DiskOperation::Kind::kFileFlush) ++counts[home[op.file]].first;
    if (op.kind == DiskOperation::Kind::kFolderFlush) ++counts[op.path].second;
  }
  std::ostringstream out;
  for (const auto& [folder, count] : counts) {
    std::string shown = recording.Shown(folder);
    out << "  " << (folder == recording.currentFolder ? "current folder" : shown) << ": "
        << count.first << " file flush" << (count.first == 1 ? "" : "es") << ", " << count.second
        << " folder flush" << (count.second == 1 ? "" : "es") << "\n";
  }
  return out.str();
}

}  // namespace crash
