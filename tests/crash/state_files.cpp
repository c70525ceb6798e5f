/*
 * Turns a crash state into a map of its files or a memory disk, and compares and describes files
 * passed as pointers, null meaning missing.
 */
#include "state_files.h"

#include "crash_runs.h"

namespace crash {

Files FilesOf(const CrashState& state) {
  Files files;
  for (const auto& [path, bytes] : state.files) files[path] = bytes->data;
  return files;
}

const std::string* In(const Files& files, const std::string& name) {
  auto found = files.find(HostPathOf(name));
  // Points into the map, so it must not outlive files.
  return found == files.end() ? nullptr : &found->second;
}

bool Same(const std::string* a, const std::string* b) {
  // With either one null, equal pointers mean both are missing; an empty file differs from a
  // missing one.
  return a && b ? *a == *b : a == b;
}

std::string Told(const std::string* bytes, const std::string* old, const std::string* made) {
  if (!bytes) return "missing";
  std::string text = std::to_string(bytes->size()) + " bytes";
  if (Same(bytes, old)) return text + ", the old ones";
  if (Same(bytes, made)) return text + ", the new ones";
  if (made) {
    // Counts matching leading bytes: "abXd" against "abcd" gives 2.
    size_t at = 0;
    while (at < bytes->size() && at < made->size() && (*bytes)[at] == (*made)[at]) ++at;
    text += ", the new ones up to byte " + std::to_string(at);
  }
  return text;
}

void LayOut(const DiskRecording& recording, const CrashState& state, MemoryFileSystem& disk) {
  for (const std::string& folder : recording.folders) disk.MakeFolder(folder);
  for (const auto& [path, bytes] : state.files) disk.WriteFile(path, bytes->data);
}

}  // namespace crash
