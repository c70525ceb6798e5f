#pragma once

// Helpers for whole-program runs through the dialogue.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cp437.h"
#include "program_run.h"
#include "settings_text.h"

namespace dialogue_test {

// The settings lines a first run writes, with paths put in: slot 0 is the output folder,
// 1..90 the database slots.
inline std::vector<std::string> Settings(const ProgramProfile& profile,
                                         const std::vector<std::pair<int, std::string>>& paths) {
  std::string output = ".\\";
  std::vector<std::string> folders(90);
  for (const auto& [slot, path] : paths) (slot == 0 ? output : folders[size_t(slot - 1)]) = path;
  return SettingsLines(DefaultOptions(profile), output, folders);
}

inline void WriteSettings(const ProgramRun& run, const std::vector<std::string>& lines) {
  run.folder.Write(run.profile.settingsFile, CrLfText(lines));
}

inline std::vector<std::string> SavedSettings(const ProgramRun& run) {
  return SplitCrLf(run.folder.Read(run.profile.settingsFile));
}

// The saved path of a slot (0: the output folder).
inline std::string SavedPath(const ProgramRun& run, int slot) {
  auto lines = SavedSettings(run);
  size_t line = run.profile.fields.size() + size_t(slot);
  return line < lines.size() ? lines[line] : "<missing>";
}

// A folder holding an INDEX.MME of one byte.
inline void MakeDatabase(const ProgramRun& run, const std::string& name) {
  run.folder.Write(name + "/INDEX.MME", "x");
}

// The screen as it was when the last key was read: the frame before the closing one.
inline const TextFrame& ShownAtLastKey(const ProgramRun& run) {
  const auto& frames = run.terminal.Frames();
  return frames.size() >= 2 ? frames[frames.size() - 2] : run.terminal.LastFrame();
}

// The screen one key earlier (when that key changed the screen).
inline const TextFrame& BeforeLastKey(const ProgramRun& run) {
  const auto& frames = run.terminal.Frames();
  return frames.size() >= 3 ? frames[frames.size() - 3] : run.terminal.LastFrame();
}

inline std::string TextAt(const TextFrame& frame, int row, int column, int count) {
  std::string out;
  for (int c = column; c < column + count && c <= kScreenColumns; ++c)
    out += char(frame[size_t(row - 1)][size_t(c - 1)].byte);
  return out;
}

inline std::string RowOf(const TextFrame& frame, int row) {
  return TextAt(frame, row, 1, 80);
}

inline const TextCell& CellAt(const TextFrame& frame, int row, int column) {
  return frame[size_t(row - 1)][size_t(column - 1)];
}

// The 25 rows as UTF-8 text, trailing blanks removed.
inline std::string ScreenText(const TextFrame& frame) {
  std::string out;
  for (const TextRow& row : frame) {
    std::string line;
    int used = kScreenColumns;
    while (used > 0 && row[size_t(used - 1)].byte == ' ') --used;
    for (int c = 0; c < used; ++c) line += Cp437ToUtf8(row[size_t(c)].byte);
    out += line + "\n";
  }
  return out;
}

// Compares a screen with tests/fixtures/<name>; RU_UPDATE_FIXTURES=1 writes it instead.
inline void ExpectScreenFixture(const TextFrame& frame, const std::string& name) {
  const char* root = std::getenv("RU_FIXTURES");
  ASSERT_NE(root, nullptr) << "RU_FIXTURES is not set";
  std::string path = std::string(root) + "/fixtures/" + name;
  std::string shown = ScreenText(frame);
  if (const char* update = std::getenv("RU_UPDATE_FIXTURES"); update && *update == '1') {
    std::ofstream(path, std::ios::binary) << shown;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "missing fixture " << path;
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(shown, expected.str()) << "screen differs from " << name;
}

}  // namespace dialogue_test
