/*
 * Checks that "/?" is read as "--help" only before a "--", and that the program name in argv[0] is
 * left out of the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_arguments.h"

namespace {

TEST(WindowsHostArguments, SlashQuestionMarkAsksForHelpUntilTheOptionsEnd) {
  struct Case {
    std::vector<std::string> given, read;
  };
  const Case cases[] = {
      {{"/?"}, {"--help"}},
      {{"-b", "/?"}, {"-b", "--help"}},
      {{"--", "/?"}, {"--", "/?"}},
      {{"/h", "?"}, {"/h", "?"}},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("gmlw.exe")};
    std::vector<std::string> given = c.given;
    // The argv pointers lead into this local copy, so it must stay alive and unresized until
    // HostArguments returns.
    for (std::string& argument : given) argv.push_back(argument.data());
    EXPECT_EQ(HostArguments(int(argv.size()), argv.data()), c.read)
        << ::testing::PrintToString(c.given);
  }
}

}  // namespace
