/*
 * Reads the regular files under a folder, at any depth, into a map keyed by relative path with
 * forward slashes, and looks them up there. Folders get no entry, so an empty one leaves no trace.
 */
#include "tree_snapshot.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TreeSnapshot SnapshotTree(const std::string& folder) {
  TreeSnapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    snapshot[fs::relative(entry.path(), folder).generic_string()] = bytes.str();
  }
  return snapshot;
}

const std::string* FileIn(const TreeSnapshot& snapshot, const std::string& path) {
  auto found = snapshot.find(path);
  return found == snapshot.end() ? nullptr : &found->second;
}
