#pragma once

#include <string>
#include <vector>

struct ProgramProfile;

// What the command line asks for; it is read before the terminal is touched.
struct CommandLine {
  enum class Action { kScreens, kBatch, kHelp, kVersion, kUsageError };
  Action action = Action::kScreens;
  std::string badArgument;  // the first argument not understood, for kUsageError
};

// The arguments after the program's name. Any argument not understood is a usage error; else
// help wins over the version, and both over a batch run.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The text of -h and --help, and after a usage error; every line ends in a new line.
std::string UsageText(const ProgramProfile& profile);
// --version in the GNU layout: "gmlw (Recipe Utilities) 1.2.0", the version the screens show,
// the copyright line and the licence.
std::string VersionText(const ProgramProfile& profile, const std::string& releaseVersion,
                        const std::string& copyright);
// The one line of a usage error, naming the argument with its unprintable bytes escaped.
std::string UsageErrorLine(const ProgramProfile& profile, const std::string& argument);
