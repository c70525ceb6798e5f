/*
 * Feeds literal argument lists to ReadCommandLine and compares the action, the error text and the
 * run settings it hands back with tables of expected results. Each row is parsed by a call of its
 * own, so the order of the rows carries no meaning. The finder's profile serves for the common
 * options and for what that program refuses, the rewriting program's for folders, --restore and
 * dry runs. The last tests compare the usage error, the version text and the end of the usage word
 * for word.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include "gmlw_profile.h"
#include "tndr_profile.h"

namespace {

using Action = CommandLine::Action;

// An error outranks a request for help: {"--help", "x"} is refused. A wrong option also outranks
// an operand that stands before it, so {"x", "--bogus"} reports '--bogus' and not 'x'.
TEST(CommandLine, EachArgumentListAsksForOneThing) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string problem;
  };
  // In "-bx" the letter b is accepted and only x is named in the problem. An escape byte is
  // expected as the four characters \x1b, so the message holds no raw control byte. In {"--",
  // "--"} the first ends the options and the second is already an operand.
  const std::vector<Case> cases = {
      {{}, Action::kScreens, ""},
      {{"--"}, Action::kScreens, ""},
      {{"-b"}, Action::kBatch, ""},
      {{"--batch", "-b", "--"}, Action::kBatch, ""},
      {{"--batch", "--version"}, Action::kVersion, ""},
      {{"--version", "-h"}, Action::kHelp, ""},
      {{"-bh"}, Action::kHelp, ""},
      // The first option not understood, whatever else is asked for.
      {{"-h", "--bogus", "-x"}, Action::kUsageError, "unrecognized option '--bogus'"},
      {{"--bogus=3"}, Action::kUsageError, "unrecognized option '--bogus=3'"},
      {{"--help=yes"}, Action::kUsageError, "option '--help' doesn't allow an argument"},
      {{"--batch="}, Action::kUsageError, "option '--batch' doesn't allow an argument"},
      {{"-bx"}, Action::kUsageError, "invalid option -- 'x'"},
      {{"-\x1b[2J"}, Action::kUsageError, "invalid option -- '\\x1b'"},
      // The programs take no operand; after "--" every argument is one.
      {{"x"}, Action::kUsageError, "extra operand 'x'"},
      {{"--", "--help"}, Action::kUsageError, "extra operand '--help'"},
      {{"--", "--"}, Action::kUsageError, "extra operand '--'"},
      {{"-"}, Action::kUsageError, "extra operand '-'"},
      {{""}, Action::kUsageError, "extra operand ''"},
      {{"--help", "x"}, Action::kUsageError, "extra operand 'x'"},
      {{"x", "--bogus"}, Action::kUsageError, "unrecognized option '--bogus'"},
  };
  for (const Case& c : cases) {
    CommandLine line = ReadCommandLine(GmlwProfile(), c.arguments);
    EXPECT_EQ(line.action, c.action) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.problem, c.problem) << ::testing::PrintToString(c.arguments);
  }
}

// Options with an argument take it after "=", as the rest of a short option's bundle, or as the
// next argument, whatever it looks like; --restore belongs to the programs that rewrite.
TEST(CommandLine, OptionsWithAnArgumentAndTheRestore) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string problem;
    // The members with defaults are named only in rows that differ from them. They are compared on
    // error rows too: {"-C", "--", "x"} fails, yet its folder "--" must have been kept.
    std::vector<std::string> folders = {};
    bool restore = false;
    SummaryForm summary = SummaryForm::kText;
  };
  using enum SummaryForm;
  // "-bCdb" reads as b, then C with the rest, "db", as its folder. In {"-C", "--", "x"} the "--"
  // is spent as the folder, so x is the operand refused. "--directory=" gives one empty folder,
  // while a missing argument is an error.
  const std::vector<Case> cases = {
      {{"-C", "db"}, Action::kScreens, "", {"db"}},
      {{"-Cdb", "--directory=a b", "--directory", "-x"}, Action::kScreens, "", {"db", "a b", "-x"}},
      {{"-bC", "db"}, Action::kBatch, "", {"db"}},
      {{"-bCdb"}, Action::kBatch, "", {"db"}},
      {{"--directory="}, Action::kScreens, "", {""}},
      {{"-C"}, Action::kUsageError, "option requires an argument -- 'C'"},
      {{"-b", "--directory"}, Action::kUsageError, "option '--directory' requires an argument"},
      {{"-c", "x"}, Action::kUsageError, "invalid option -- 'c'"},
      {{"--", "-C", "x"}, Action::kUsageError, "extra operand '-C'"},
      {{"-C", "--", "x"}, Action::kUsageError, "extra operand 'x'", {"--"}},
      {{"-b", "--summary=json"}, Action::kBatch, "", {}, false, kJson},
      {{"--summary", "json", "-b"}, Action::kBatch, "", {}, false, kJson},
      {{"-b", "--summary=text"}, Action::kBatch, ""},
      {{"--summary=text"}, Action::kScreens, ""},
      {{"--summary=json"},
       Action::kUsageError,
       "option '--summary=json' needs --batch or --restore",
       {},
       false,
       kJson},
      {{"--summary=json", "--help"}, Action::kHelp, "", {}, false, kJson},
      {{"-b", "--summary=JSON"},
       Action::kUsageError,
       "invalid argument 'JSON' for '--summary' (valid: 'text', 'json')"},
      {{"-b", "--summary"}, Action::kUsageError, "option '--summary' requires an argument"},
      {{"--restore"}, Action::kBatch, "", {}, true},
      {{"-b", "--restore", "--summary=json"}, Action::kBatch, "", {}, true, kJson},
      {{"--restore=1"}, Action::kUsageError, "option '--restore' doesn't allow an argument"},
      {{"--restore", "--version"}, Action::kVersion, "", {}, true},
  };
  for (const Case& c : cases) {
    CommandLine line = ReadCommandLine(TndrProfile(), c.arguments);
    std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.problem, c.problem) << shown;
    EXPECT_EQ(line.folders, c.folders) << shown;
    EXPECT_EQ(line.run.restore, c.restore) << shown;
    // A refused value such as JSON leaves the text form in place, while json without a batch run
    // is an error with kJson already set.
    EXPECT_EQ(line.run.summary, c.summary) << shown;
  }
  // The finder has nothing to restore.
  EXPECT_EQ(ReadCommandLine(GmlwProfile(), {"--restore"}).problem,
            "unrecognized option '--restore'");
  // The same mistake gets a shorter message here, since this program has no --restore to offer.
  EXPECT_EQ(ReadCommandLine(GmlwProfile(), {"--summary=json"}).problem,
            "option '--summary=json' needs --batch");
  EXPECT_EQ(UsageText(GmlwProfile()).find("--restore"), std::string::npos);
  EXPECT_NE(UsageText(TndrProfile()).find("--restore"), std::string::npos);
}

// A dry run is a batch run's; the finder, which rewrites nothing, takes it and runs as ever.
TEST(CommandLine, ADryRunGoesWithABatchRunOnly) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string problem;
    bool dryRun = false;
  };
  // When -n and --summary=json both lack a batch run, the summary is the one reported. Adding -b
  // does not reconcile --dry-run with --restore. Help wins over the missing --batch, and the flag
  // stays set.
  const std::vector<Case> cases = {
      {{"--batch", "--dry-run"}, Action::kBatch, "", true},
      {{"-bn"}, Action::kBatch, "", true},
      {{"-n", "-C", "db", "-b", "--summary=json"}, Action::kBatch, "", true},
      {{"--dry-run"}, Action::kUsageError, "option '--dry-run' needs --batch"},
      {{"-n", "--summary=json"},
       Action::kUsageError,
       "option '--summary=json' needs --batch or --restore"},
      {{"--restore", "-n"},
       Action::kUsageError,
       "option '--dry-run' cannot be used with --restore"},
      {{"-b", "--restore", "--dry-run"},
       Action::kUsageError,
       "option '--dry-run' cannot be used with --restore"},
      {{"--dry-run=yes", "-b"},
       Action::kUsageError,
       "option '--dry-run' doesn't allow an argument"},
      {{"-n", "--help"}, Action::kHelp, "", true},
  };
  for (const Case& c : cases) {
    CommandLine line = ReadCommandLine(TndrProfile(), c.arguments);
    std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.problem, c.problem) << shown;
    // On an error the flag is not compared: -n may have been read before the line was refused,
    // while the error rows keep the default false.
    if (line.action != Action::kUsageError) {
      EXPECT_EQ(line.run.dryRun, c.dryRun) << shown;
    }
  }
  CommandLine finder = ReadCommandLine(GmlwProfile(), {"-b", "--dry-run"});
  EXPECT_EQ(finder.action, Action::kBatch);
  // The option is accepted but does not reach the run, and without --batch it is still refused, as
  // the next check shows.
  EXPECT_FALSE(finder.run.dryRun);
  EXPECT_EQ(ReadCommandLine(GmlwProfile(), {"-n"}).problem, "option '--dry-run' needs --batch");
  EXPECT_NE(UsageText(GmlwProfile()).find("gmlw changes no database anyway"), std::string::npos);
  EXPECT_NE(UsageText(TndrProfile()).find("tndr -C ~/mm --batch --dry-run"), std::string::npos);
}

TEST(CommandLine, AUsageErrorIsItsLineAndWhereToReadMore) {
  EXPECT_EQ(UsageErrorText(GmlwProfile(), "extra operand 'x'"),
            "gmlw: extra operand 'x'\nTry 'gmlw --help' for more information.\n");
}

TEST(CommandLine, TheVersionIsTheReleaseInTheGnuLayoutWithTheScreensVersion) {
  EXPECT_EQ(VersionText(GmlwProfile(), "1.2.0", "Copyright (c) 2026 The authors"),
            "gmlw (Recipe Utilities) 1.2.0\n"
            "Gemlow's screens show Version 1.02.\n"
            "Copyright (c) 2026 The authors\n"
            "License: MIT License <https://opensource.org/licenses/MIT>\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Windows has no manual pages: there the text manual of the zip is named.
TEST(CommandLine, TheUsageEndsWithWhereThisSystemKeepsTheManual) {
#ifdef _WIN32
  const std::string last = "More in the manual: GMLW.TXT beside gmlw.exe\n";
#else
  const std::string last = "More in the manual page: man gmlw\n";
#endif
  const std::string usage = UsageText(GmlwProfile());
  // The size must be checked first: with a shorter usage the unsigned subtraction below would
  // wrap, and substr would throw std::out_of_range instead of failing the comparison.
  ASSERT_GT(usage.size(), last.size());
  EXPECT_EQ(usage.substr(usage.size() - last.size()), last);
}

}  // namespace
