#pragma once

// The collection make_databases writes, as the benchmarks read it: its settings files, its
// database folders and their indexes.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

inline std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

inline void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
}

// A folder path text of the settings as a host path under root.
inline fs::path HostFolder(const fs::path& root, const std::string& folder) {
  std::string p = folder;
  std::replace(p.begin(), p.end(), '\\', '/');
  return root / p;
}

// Puts the old index back after a rewrite: INDEX.BAK becomes INDEX.MME again.
inline void RestoreIndex(const fs::path& folder) {
  if (fs::exists(folder / "INDEX.BAK")) {
    fs::remove(folder / "INDEX.MME");
    fs::rename(folder / "INDEX.BAK", folder / "INDEX.MME");
  }
  fs::remove(folder / "INDEX.NEW");
}

struct Collection {
  std::vector<std::string> settings;  // the lines of the settings file
  std::vector<std::string> folders;   // the database folders entered in it
  std::uintmax_t recipes = 0, indexBytes = 0;
};

// The collection under root as the settings file `settingsName` (TNDR.PRM or VSSL.PRM, whose
// folders start at line 9) names it, each index restored first. Empty settings when there is
// no such file.
inline Collection ReadCollection(const fs::path& root, const char* settingsName) {
  constexpr size_t kFirstFolderLine = 8, kFolderLines = 90;
  Collection c;
  c.settings = ReadLines(root / settingsName);
  if (c.settings.size() < kFirstFolderLine + kFolderLines) {
    c.settings.clear();
    return c;
  }
  for (size_t slot = kFirstFolderLine; slot < kFirstFolderLine + kFolderLines; ++slot)
    if (!c.settings[slot].empty()) c.folders.push_back(c.settings[slot]);
  for (const std::string& f : c.folders) {
    RestoreIndex(HostFolder(root, f));
    std::uintmax_t size = fs::file_size(HostFolder(root, f) / "INDEX.MME");
    c.indexBytes += size;
    c.recipes += size / 634 - 1;
  }
  return c;
}

}  // namespace bench
