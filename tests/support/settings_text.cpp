/*
 * Builds the contents of a settings file for tests, as lines or as one text. The order is fixed:
 * the options, the output, 90 folder slots, then any extra lines. OptionLetters and DefaultOptions
 * supply the list of options that goes first.
 */
#include "settings_text.h"

#include "temp_folder.h"

std::vector<std::string> SettingsLines(const std::vector<std::string>& options,
                                       const std::string& output,
                                       const std::vector<std::string>& folders, int extraLines) {
  std::vector<std::string> lines = options;
  lines.push_back(output);
  // Slots without a folder become empty lines, so what follows keeps its position; folders past
  // the 90th are left out.
  for (size_t slot = 0; slot < 90; ++slot)
    lines.push_back(slot < folders.size() ? folders[slot] : std::string());
  for (int i = 0; i < extraLines; ++i) lines.push_back("extra line " + std::to_string(i));
  return lines;
}

std::string SettingsText(const std::vector<std::string>& options, const std::string& output,
                         const std::vector<std::string>& folders, int extraLines) {
  return CrLfText(SettingsLines(options, output, folders, extraLines));
}

std::vector<std::string> OptionLetters(std::string_view letters) {
  std::vector<std::string> options;
  // One option per character: "YN" gives "Y" and "N".
  for (char c : letters) options.emplace_back(1, c);
  return options;
}

std::vector<std::string> DefaultOptions(const ProgramProfile& profile) {
  std::vector<std::string> options;
  for (const OptionField& field : profile.fields) options.push_back(field.defaultValue);
  return options;
}
