#include "command_line.h"

#include <optional>
#include <set>

#include "manual_hint.h"
#include "printable_text.h"
#include "profile.h"

namespace {

using Action = CommandLine::Action;

struct Option {
  char shortName;
  const char* longName;
  Action action;
};

constexpr Option kOptions[] = {
    {'b', "batch", Action::kBatch},
    {'h', "help", Action::kHelp},
    {0, "version", Action::kVersion},
};

std::string Quoted(const std::string& text) {
  return "'" + PrintableText(text) + "'";
}

// The options an argument gives, or what is wrong with it.
std::optional<std::string> ReadOption(const std::string& argument, std::set<Action>& asked) {
  if (argument.compare(0, 2, "--") == 0) {
    std::string name = argument.substr(2, argument.find('=') - 2);
    for (const Option& option : kOptions) {
      if (name != option.longName) continue;
      if (name.size() + 2 < argument.size())
        return "option " + Quoted("--" + name) + " doesn't allow an argument";
      asked.insert(option.action);
      return std::nullopt;
    }
    return "unrecognized option " + Quoted(argument);
  }
  for (size_t i = 1; i < argument.size(); ++i) {
    const Option* found = nullptr;
    for (const Option& option : kOptions)
      if (option.shortName != 0 && option.shortName == argument[i]) found = &option;
    if (!found) return "invalid option -- " + Quoted(argument.substr(i, 1));
    asked.insert(found->action);
  }
  return std::nullopt;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::set<Action> asked;
  std::optional<std::string> badOption, extraOperand;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      // An operand ("-" alone is one too); none is taken.
      if (!extraOperand) extraOperand = "extra operand " + Quoted(argument);
    } else if (!badOption) {
      badOption = ReadOption(argument, asked);
    }
  }
  if (badOption || extraOperand) {
    line.action = Action::kUsageError;
    line.problem = badOption ? *badOption : *extraOperand;
    return line;
  }
  line.action = asked.count(Action::kHelp)      ? Action::kHelp
                : asked.count(Action::kVersion) ? Action::kVersion
                : asked.count(Action::kBatch)   ? Action::kBatch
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
      "75 a folder in use by another program (try again later),\n"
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

std::string UsageErrorText(const ProgramProfile& profile, const std::string& problem) {
  const std::string name = profile.CommandName();
  return name + ": " + problem + "\nTry '" + name + " --help' for more information.\n";
}
