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

TEST(CommandLine, TheVersionNamesTheBuildOnlyWhenItDiffers) {
  ProgramProfile gemlow = GemlowProfile();
  EXPECT_EQ(VersionText(gemlow, ""), "gmlw 1.02\n");
  EXPECT_EQ(VersionText(gemlow, "1.02"), "gmlw 1.02\n");
  EXPECT_EQ(VersionText(gemlow, "1.2.0"), "gmlw 1.02 (build 1.2.0)\n");
}

}  // namespace
