#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "profile.h"

// The lines of a settings file as the programs write it: the option lines, the output folder,
// the database folders from page 1, row 1 on (90 lines in all), then extraLines more that a
// save drops.
std::vector<std::string> SettingsLines(const std::vector<std::string>& options,
                                       const std::string& output,
                                       const std::vector<std::string>& folders, int extraLines = 0);
// Those lines as the file's text, each ended by CR LF.
std::string SettingsText(const std::vector<std::string>& options, const std::string& output,
                         const std::vector<std::string>& folders, int extraLines = 0);
// Options given one letter each: "YYN" is Y, Y, N.
std::vector<std::string> OptionLetters(std::string_view letters);
// The options a first run writes: each field's default.
std::vector<std::string> DefaultOptions(const ProgramProfile& profile);
