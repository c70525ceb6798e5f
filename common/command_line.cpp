#include "command_line.h"

#include "manual_hint.h"
#include "printable_text.h"
#include "profile.h"

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool help = false, version = false, batch = false;
  for (const std::string& argument : arguments) {
    if (argument == "-h" || argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "-b" || argument == "--batch") {
      batch = true;
    } else {
      line.action = CommandLine::Action::kUsageError;
      line.badArgument = argument;
      return line;
    }
  }
  using Action = CommandLine::Action;
  line.action = help      ? Action::kHelp
                : version ? Action::kVersion
                : batch   ? Action::kBatch
                          : Action::kScreens;
  return line;
}

std::string UsageText(const ProgramProfile& profile) {
  const std::string name = profile.CommandName();
  std::string text = "Usage: " + name + " [OPTION]\n\n";
  for (const std::string& line : profile.usageAbout) text += line + "\n";
  text +=
      "\n"
      "Without an option it runs on its screens, in a terminal of at least 80 x 25.\n"
      "\n"
      "Options:\n"
      "  -b, --batch    process with the settings saved in " +
      profile.settingsFile +
      ", without screens:\n"
      "                 progress on standard error, the summary on standard output\n"
      "  -h, --help     show this text and exit\n"
      "      --version  show the version and exit\n"
      "\n"
      "Files:\n";
  for (const std::string& line : profile.usageFiles) text += "  " + line + "\n";
  text +=
      "\n"
      "Exit status: 0 done or aborted, 1 an error, 2 a usage error or no terminal,\n"
      "128 + n after signal n (130 for Ctrl-C).\n" +
      ManualHint(name) + "\n";
  return text;
}

std::string VersionText(const ProgramProfile& profile, const std::string& releaseVersion,
                        const std::string& copyright) {
  return profile.CommandName() + " (Recipe Utilities) " + releaseVersion + "\n" +
         profile.displayName + "'s screens show Version " + kProgramVersion + ".\n" + copyright +
         "\n"
         "License: MIT License <https://opensource.org/licenses/MIT>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string UsageErrorLine(const ProgramProfile& profile, const std::string& argument) {
  return profile.CommandName() + ": unknown argument '" + PrintableText(argument) + "'\n";
}
