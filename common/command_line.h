#pragma once

#include <string>
#include <vector>

#include "run_options.h"

struct ProgramProfile;

// What the command line asks for; it is read before the terminal is touched.
struct CommandLine {
  enum class Action { kScreens, kBatch, kHelp, kVersion, kUsageError };
  Action action = Action::kScreens;
  // For kUsageError: what is wrong, as its line says it after the program's name
  // ("unrecognized option '--bogus'"), unprintable bytes escaped.
  std::string problem;
  // The folders of -C, in their order: each one is entered from the one before.
  std::vector<std::string> folders;
  // For kBatch: a restore asks for a run without screens too.
  RunOptions run;
};

// The arguments after the program's name, in the GNU manner: short options may be bundled
// ("-bh", "-bCDIR"), an option's argument may follow it as the next argument or after "=",
// "--" ends the options, and the programs take no operands. --restore is an option of the
// programs that rewrite indexes only. The first option not understood, or else the first
// operand, is a usage error; otherwise help wins over the version, and both over a run. A JSON
// summary needs a run without screens; a dry run needs --batch and is no restore (the finder,
// which rewrites nothing, takes it and runs as ever).
CommandLine ReadCommandLine(const ProgramProfile& profile,
                            const std::vector<std::string>& arguments);

// The text of -h and --help; every line ends in a new line.
std::string UsageText(const ProgramProfile& profile);
// --version in the GNU layout: "gmlw (Recipe Utilities) 1.2.0", the version the screens show,
// the copyright line and the licence.
std::string VersionText(const ProgramProfile& profile, const std::string& releaseVersion,
                        const std::string& copyright);
// The two lines of a usage error: the problem after the program's name, then where to read more.
std::string UsageErrorText(const ProgramProfile& profile, const std::string& problem);
// The line of a -C folder that cannot be entered, with the system's reason.
std::string FolderErrorText(const ProgramProfile& profile, const std::string& folder,
                            const std::string& reason);
