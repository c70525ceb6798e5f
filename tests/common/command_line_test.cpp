/*
 * Feeds argument lists to ReadCommandLine and compares the one action and bad argument it answers
 * with, then checks the text that --version is to print.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include "gmlw_profile.h"

namespace {

using Action = CommandLine::Action;

TEST(CommandLine, EachArgumentListAsksForOneThing) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string bad;
  };
  // A bad argument wins even after -h, and the first one is reported, so "--bogus" and not "-x".
  // Short options cannot be joined: "-bh" is bad as a whole. For the empty argument only the
  // action shows the error.
  const std::vector<Case> cases = {
      {{}, Action::kScreens, ""},
      {{"-b"}, Action::kBatch, ""},
      {{"--batch", "-b"}, Action::kBatch, ""},
      {{"--batch", "--version"}, Action::kVersion, ""},
      {{"--version", "-h"}, Action::kHelp, ""},
      {{"-h", "--bogus", "-x"}, Action::kUsageError, "--bogus"},
      {{"-bh"}, Action::kUsageError, "-bh"},
      {{"--"}, Action::kUsageError, "--"},
      {{""}, Action::kUsageError, ""},
  };
  for (const Case& c : cases) {
    CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.badArgument, c.bad);
  }
}

TEST(CommandLine, TheVersionNamesTheBuildOnlyWhenItDiffers) {
  ProgramProfile gemlow = GemlowProfile();
  EXPECT_EQ(VersionText(gemlow, ""), "gmlw 1.02\n");
  // A build equal to the program's own version adds nothing, just like an empty one.
  EXPECT_EQ(VersionText(gemlow, "1.02"), "gmlw 1.02\n");
  EXPECT_EQ(VersionText(gemlow, "1.2.0"), "gmlw 1.02 (build 1.2.0)\n");
}

}  // namespace
