#include "settings_text.h"

std::string SettingsText(const std::vector<std::string>& options, const std::string& output,
                         const std::vector<std::string>& folders, int extraLines) {
  std::string text;
  for (const std::string& option : options) text += option + "\r\n";
  text += output + "\r\n";
  for (size_t slot = 0; slot < 90; ++slot)
    text += (slot < folders.size() ? folders[slot] : std::string()) + "\r\n";
  for (int i = 0; i < extraLines; ++i) text += "extra line " + std::to_string(i) + "\r\n";
  return text;
}

std::vector<std::string> OptionLetters(std::string_view letters) {
  std::vector<std::string> options;
  for (char c : letters) options.emplace_back(1, c);
  return options;
}
