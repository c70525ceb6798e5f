/*
 * Turns an argument list into a CommandLine and builds the help, version and error texts.
 * ReadCommandLine hands each option to an OptionReader, which stores option values in the line
 * straight away and notes in a set what was asked for. Combinations and the action are settled
 * only after the last argument, so --dry-run may stand before --batch. Problems come back as text
 * in the line, not as exceptions. The profile's rewriteField decides whether --restore exists,
 * both for the reader and in the help.
 */
#include "command_line.h"

#include <optional>
#include <set>

#include "manual_hint.h"
#include "printable_text.h"
#include "profile.h"

namespace {

using Action = CommandLine::Action;

// The short and the long form of an option share one value, so -b and --batch are the same
// request.
enum class Asks { kBatch, kDryRun, kFolder, kHelp, kRestore, kSummary, kVersion };

struct Option {
  char shortName;  // 0: none
  const char* longName;
  Asks asks;
  bool takesArgument;
};

// Names are compared whole, so an abbreviation such as --dry is unrecognized. An option added here
// needs its lines in UsageText too.
constexpr Option kOptions[] = {
    {'b', "batch", Asks::kBatch, false},    {'C', "directory", Asks::kFolder, true},
    {'n', "dry-run", Asks::kDryRun, false}, {'h', "help", Asks::kHelp, false},
    {0, "restore", Asks::kRestore, false},  {0, "summary", Asks::kSummary, true},
    {0, "version", Asks::kVersion, false},
};

std::string Quoted(const std::string& text) {
  return "'" + PrintableText(text) + "'";
}

// Reads the options into a command line, one argument (or an option and its argument) at a
// time.
class OptionReader {
 public:
  OptionReader(const ProgramProfile& profile, CommandLine& line) : profile_(profile), line_(line) {}

  // The option argument at arguments[at], which moves on past an argument of its own; what is
  // wrong with it, if anything.
  std::optional<std::string> Read(const std::vector<std::string>& arguments, size_t& at) {
    // Bound before next() can move `at`, so the messages below still name the option and not its
    // argument.
    const std::string& argument = arguments[at];
    // Moves the caller's index, so the loop in ReadCommandLine does not read the value again as an
    // option or operand. At the last argument it gives nothing and the index stays.
    auto next = [&]() -> std::optional<std::string> {
      if (at + 1 >= arguments.size()) return std::nullopt;
      return arguments[++at];
    };
    if (argument.compare(0, 2, "--") == 0) {
      // For --summary=json, `equals` is 9: the name is the 7 characters from 2 on and the value
      // starts at 10. Only the first '=' splits, so --directory=a=b gives a=b, and --directory=
      // gives an empty value, not a missing one.
      size_t equals = argument.find('=');
      std::string name = argument.substr(2, equals == std::string::npos ? equals : equals - 2);
      const Option* option = Find([&](const Option& o) { return name == o.longName; });
      if (!option) return "unrecognized option " + Quoted(argument);
      std::string shown = Quoted("--" + name);
      if (!option->takesArgument) {
        if (equals != std::string::npos) return "option " + shown + " doesn't allow an argument";
        asked_.insert(option->asks);
        return std::nullopt;
      }
      std::optional<std::string> value =
          equals != std::string::npos ? argument.substr(equals + 1) : next();
      if (!value) return "option " + shown + " requires an argument";
      return Take(*option, *value);
    }
    // Letters may be joined: -bn asks for a batch and a dry run, and -bC/mm for a batch in the
    // folder /mm. Letters ahead of an invalid one are noted by then, which does not matter, since
    // the line ends as a usage error.
    for (size_t i = 1; i < argument.size(); ++i) {
      const Option* option = Find([&](const Option& o) { return o.shortName == argument[i]; });
      if (!option) return "invalid option -- " + Quoted(argument.substr(i, 1));
      if (!option->takesArgument) {
        asked_.insert(option->asks);
        continue;
      }
      // The rest of the argument is the option's, or else the next argument is.
      std::optional<std::string> value = i + 1 < argument.size() ? argument.substr(i + 1) : next();
      if (!value) return "option requires an argument -- " + Quoted(argument.substr(i, 1));
      return Take(*option, *value);
    }
    return std::nullopt;
  }

  bool Asked(Asks asks) const { return asked_.count(asks) != 0; }

 private:
  // Only a program that rewrites indexes has one to restore.
  bool Offered(const Option& option) const {
    // An option not offered is not found either, so --restore is then reported as unrecognized,
    // like a misspelt name.
    return option.asks != Asks::kRestore || profile_.rewriteField != 0;
  }

  template <class Matches>
  const Option* Find(Matches&& matches) const {
    for (const Option& option : kOptions)
      if (Offered(option) && matches(option)) return &option;
    return nullptr;
  }

  // Whatever is not the folder is taken for --summary, so another option with an argument needs a
  // branch of its own. Folders add up in the order given, while the last --summary wins.
  std::optional<std::string> Take(const Option& option, const std::string& value) {
    if (option.asks == Asks::kFolder) {
      line_.folders.push_back(value);
    } else if (value == "text" || value == "json") {
      line_.run.summary = value == "json" ? SummaryForm::kJson : SummaryForm::kText;
    } else {
      return "invalid argument " + Quoted(value) + " for '--summary' (valid: 'text', 'json')";
    }
    asked_.insert(option.asks);
    return std::nullopt;
  }

  const ProgramProfile& profile_;
  CommandLine& line_;
  std::set<Asks> asked_;
};

}  // namespace

CommandLine ReadCommandLine(const ProgramProfile& profile,
                            const std::vector<std::string>& arguments) {
  CommandLine line;
  OptionReader reader(profile, line);
  std::optional<std::string> badOption, extraOperand;
  bool optionsEnded = false;
  for (size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    // Only the first -- ends the options; a second one falls to the next branch and counts as an
    // operand.
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      // An operand ("-" alone is one too); none is taken.
      if (!extraOperand) extraOperand = "extra operand " + Quoted(argument);
    } else if (!badOption) {
      // Once an option is bad, later ones are not read. The value of a skipped -C may then be
      // noted as an extra operand, but the bad option is the one reported.
      badOption = reader.Read(arguments, at);
    }
  }
  line.run.restore = reader.Asked(Asks::kRestore);
  // A restore runs without screens by itself, so --summary=json is accepted with it and --batch is
  // not needed.
  bool withoutScreens = reader.Asked(Asks::kBatch) || line.run.restore;
  // Help and version waive the checks of combinations below, but not a bad option or an extra
  // operand: --help --dry-run shows the help, --help x is a usage error.
  bool asksText = reader.Asked(Asks::kHelp) || reader.Asked(Asks::kVersion);
  if (!badOption && !asksText && line.run.summary == SummaryForm::kJson && !withoutScreens)
    badOption = std::string("option '--summary=json' needs --batch") +
                (profile.rewriteField != 0 ? " or --restore" : "");
  // Kept apart from line.run.dryRun, so that --dry-run is held to the same rules in a program for
  // which that flag stays false.
  const bool dryRun = reader.Asked(Asks::kDryRun);
  // Tested before the need for --batch, so --dry-run --restore is told of the conflict and not
  // sent to add --batch.
  if (!badOption && !asksText && dryRun && line.run.restore)
    badOption = "option '--dry-run' cannot be used with --restore";
  if (!badOption && !asksText && dryRun && !reader.Asked(Asks::kBatch))
    badOption = "option '--dry-run' needs --batch";
  // The finder changes nothing: its dry run is its run.
  line.run.dryRun = dryRun && profile.rewriteField != 0;
  // The folders and run settings may be partly filled at this point; only the action and the
  // problem count after an error.
  if (badOption || extraOperand) {
    line.action = Action::kUsageError;
    line.problem = badOption ? *badOption : *extraOperand;
    return line;
  }
  // The order is the precedence: help before version, and both before any run. A restore also gets
  // kBatch and is told apart by run.restore.
  line.action = reader.Asked(Asks::kHelp)      ? Action::kHelp
                : reader.Asked(Asks::kVersion) ? Action::kVersion
                : withoutScreens               ? Action::kBatch
                                               : Action::kScreens;
  return line;
}

// The tests of rewriteField must agree with OptionReader::Offered, or the help would list a
// --restore that is refused or hide one that works.
std::string UsageText(const ProgramProfile& profile) {
  const std::string name = profile.CommandName();
  const bool rewrites = profile.rewriteField != 0;
  const std::string runs = rewrites ? "--batch or --restore" : "--batch";
  std::string text = "Usage: " + name + " [OPTION]...\n\n";
  for (const std::string& line : profile.usageAbout) text += line + "\n";
  text += "\nWithout " + runs +
          " it runs on its screens, in a terminal of\n"
          "at least 80 x 25.\n"
          "\n"
          "Options:\n"
          "  -b, --batch          process with the settings saved in " +
          profile.settingsFile +
          ", without\n"
          "                       screens: progress on standard error, the summary on\n"
          "                       standard output\n";
  text += rewrites
              ? "  -n, --dry-run        with --batch: every step but the rewrite of the indexes;\n"
                "                       the reports are written, no database and no settings\n"
                "                       file change\n"
              : "  -n, --dry-run        with --batch: accepted; " + name +
                    " changes no database anyway\n";
  if (rewrites)
    text +=
        "      --restore        without screens, put back in each database folder the\n"
        "                       index from before its last rewrite: INDEX.BAK and\n"
        "                       INDEX.MME change places, so a second --restore undoes it\n";
  text +=
      "  -C, --directory=DIR  run as if started in the folder DIR (its settings, its\n"
      "                       work files, the paths relative to it)\n"
      "      --summary=json   the summary of " +
      runs +
      " as one JSON object\n"
      "  -h, --help           show this text and exit\n"
      "      --version        show the version and exit\n"
      "\n"
      "Files:\n";
  for (const std::string& line : profile.usageFiles) text += "  " + line + "\n";
  // Every command name has four letters.
  text += "\nExamples:\n  " + name +
          " -C ~/mm --batch              process with the settings kept in ~/mm\n";
  if (rewrites)
    text +=
        "  " + name + " -C ~/mm --batch --dry-run    the reports of that run, nothing rewritten\n";
  text += "  " + name +
          " -b --summary=json | jq .totals\n"
          "                                    the summary's figures, for a script\n";
  if (rewrites)
    text +=
        "  " + name + " -C ~/mm --restore            take the last run on those databases back\n";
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

// The problem goes in as it is: ReadCommandLine has already passed the user's text in it through
// Quoted.
std::string UsageErrorText(const ProgramProfile& profile, const std::string& problem) {
  const std::string name = profile.CommandName();
  return name + ": " + problem + "\nTry '" + name + " --help' for more information.\n";
}

// Unlike a usage problem, folder and reason are expected raw and are made printable here.
std::string FolderErrorText(const ProgramProfile& profile, const std::string& folder,
                            const std::string& reason) {
  return profile.CommandName() + ": cannot change to folder " + Quoted(folder) + ": " +
         PrintableText(reason) + "\n";
}
