#include "settings.h"

#include <string>
#include <vector>

#include "ascii_case.h"
#include "program.h"
#include "recipe_files.h"
#include "text_file.h"
#include "whole_file.h"

namespace {

constexpr size_t kFilterWidth = 15;
// A settings file is a few kilobytes; the readers' default buffers are sized for work files.
constexpr size_t kBufferBytes = size_t(16) << 10;

// Written whole or not at all, so a failed save keeps the previous settings instead of a
// cut-short file that would reset them all at the next start.
void WriteSettingsFile(Program& program, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  SaveWholeFile(program.files, program.profile.settingsFile, text);
}

std::vector<std::string> CurrentLines(Program& program) {
  const RunState& s = program.state;
  // This order must match the reads in LoadSettings, as the lines carry no names.
  std::vector<std::string> lines = s.optionValues;
  lines.push_back(s.outputPath);
  for (int slot = 1; slot <= PathGrid::kSlots; ++slot) lines.push_back(s.pathGrid.Slot(slot));
  return lines;
}

}  // namespace

void SetDefaultOptions(Program& program) {
  program.state.optionValues.clear();
  for (const OptionField& field : program.profile.fields)
    program.state.optionValues.push_back(field.defaultValue);
}

void LoadSettings(Program& program) {
  const ProgramProfile& profile = program.profile;
  RunState& s = program.state;
  auto length = program.files.FileLength(profile.settingsFile);
  if (program.Batch()) {
    // A batch run takes the settings as saved on the screens: defaults would process folders
    // no one chose. An empty file ends too early when it is read.
    if (!length) {
      program.terminal.ReportFailure(profile.settingsFile + " is not in the current folder");
      throw TrappedError{ErrorCode::kFileNotFound};
    }
  } else if (!length || *length == 0) {
    std::vector<std::string> lines;
    for (const OptionField& field : profile.fields) lines.push_back(field.defaultValue);
    lines.push_back(".\\");
    lines.push_back(FolderHoldsIndex(program.files, "") ? ".\\" : "");
    lines.resize(size_t(profile.SettingsLines()));
    WriteSettingsFile(program, lines);
  }
  TextReader reader(program.files.Open(profile.settingsFile, OpenMode::kRead), kBufferBytes);
  s.optionValues.clear();
  for (const OptionField& field : profile.fields) {
    std::string value = reader.ReadLineOrFail();
    if (field.isText) {
      value.resize(kFilterWidth, ' ');
    }
    s.optionValues.push_back(value);
  }
  s.outputPath = UpperAscii(reader.ReadLineOrFail());
  for (int slot = 1; slot <= PathGrid::kSlots; ++slot)
    s.pathGrid.Slot(slot) = UpperAscii(reader.ReadLineOrFail());
  reader.Close();
}

void SaveSettings(Program& program) {
  WriteSettingsFile(program, CurrentLines(program));
}
