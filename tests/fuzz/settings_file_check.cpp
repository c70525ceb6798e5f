#include "settings_file_check.h"

#include <string>
#include <vector>

#include "ascii_case.h"
#include "fuzz_check.h"
#include "memory_file_system.h"
#include "scripted_run.h"

namespace {

constexpr size_t kFilterWidth = 15;

std::vector<std::string> DefaultValues(const ProgramProfile& profile) {
  std::vector<std::string> values;
  for (const OptionField& field : profile.fields) values.push_back(field.defaultValue);
  values.push_back(".\\");
  values.resize(size_t(profile.SettingsLines()));  // no INDEX.MME here: every path empty
  return values;
}

// The values the program must hold after reading these lines.
std::vector<std::string> ValuesRead(const ProgramProfile& profile,
                                    const std::vector<std::string>& lines) {
  std::vector<std::string> values(lines.begin(), lines.begin() + profile.SettingsLines());
  for (size_t i = 0; i < values.size(); ++i) {
    if (i < profile.fields.size()) {
      if (profile.fields[i].isText) values[i].resize(kFilterWidth, ' ');
    } else {
      values[i] = UpperAscii(values[i]);
    }
  }
  return values;
}

std::string FileOf(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += value + "\r\n";
  return text;
}

}  // namespace

void CheckSettingsFileStartUp(const ProgramProfile& profile, const std::uint8_t* data,
                              std::size_t size, bool throughPathScreen) {
  std::string input(reinterpret_cast<const char*>(data), size);
  MemoryFileSystem files;
  files.WriteFile(profile.settingsFile, input);
  ScriptedTerminal terminal;
  // The run ends at the first ESC; a recovery takes the first key and shows the title screen
  // again, where the next ESC ends it.
  if (throughPathScreen) terminal.Type("x");
  terminal.Key(keys::kEsc).Key(keys::kEsc);
  ScriptedOutcome outcome = RunScripted(profile, files, terminal);

  FUZZ_CHECK(!outcome.scriptRanOut);
  FUZZ_CHECK(outcome.status == 0);
  std::vector<std::string> lines = TextLines(input);
  bool cutShort = !input.empty() && lines.size() < size_t(profile.SettingsLines());
  FUZZ_CHECK(outcome.recovered == cutShort);
  FUZZ_CHECK(terminal.PendingKeys() == (cutShort && !throughPathScreen ? 0u : 1u));

  if (throughPathScreen && !cutShort) {
    bool shown = false;
    for (const TextFrame& frame : terminal.Frames())
      shown |= FrameRow(frame, 6).find(profile.outputLabel) == 5;
    FUZZ_CHECK(shown);
  }

  // Saved in full, with the values read or, after an empty or cut-short file, the defaults;
  // nothing else is left behind, neither here nor where the output folder's write test went.
  std::vector<std::string> expected =
      input.empty() || cutShort ? DefaultValues(profile) : ValuesRead(profile, lines);
  size_t output = profile.fields.size();
  if (throughPathScreen && expected[output].empty()) expected[output] = ".\\";
  FUZZ_CHECK(files.ReadFile(profile.settingsFile) == FileOf(expected));
  FUZZ_CHECK(files.List() == std::vector<std::string>{profile.settingsFile});
  FUZZ_CHECK(files.List("/") == std::vector<std::string>{"WORK"});
}
