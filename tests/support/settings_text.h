#pragma once

#include <string>
#include <string_view>
#include <vector>

// A settings file as the programs write it: the option lines, the output folder, the database
// folders from page 1, row 1 on (90 lines in all), then extraLines more that a save drops.
std::string SettingsText(const std::vector<std::string>& options, const std::string& output,
                         const std::vector<std::string>& folders, int extraLines = 0);
// Options given one letter each: "YYN" is Y, Y, N.
std::vector<std::string> OptionLetters(std::string_view letters);
