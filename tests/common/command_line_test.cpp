#include "command_line.h"

#include <gtest/gtest.h>

#include "gmlw_profile.h"

namespace {

using Action = CommandLine::Action;

TEST(CommandLine, EachArgumentListAsksForOneThing) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string problem;
  };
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
    CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.problem, c.problem) << ::testing::PrintToString(c.arguments);
  }
}

TEST(CommandLine, AUsageErrorIsItsLineAndWhereToReadMore) {
  EXPECT_EQ(UsageErrorText(GemlowProfile(), "extra operand 'x'"),
            "gmlw: extra operand 'x'\nTry 'gmlw --help' for more information.\n");
}

TEST(CommandLine, TheVersionIsTheReleaseInTheGnuLayoutWithTheScreensVersion) {
  EXPECT_EQ(VersionText(GemlowProfile(), "1.2.0", "Copyright (c) 2026 The authors"),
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
  const std::string usage = UsageText(GemlowProfile());
  ASSERT_GT(usage.size(), last.size());
  EXPECT_EQ(usage.substr(usage.size() - last.size()), last);
}

}  // namespace
