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
