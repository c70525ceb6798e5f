#include "json_summary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "memory_file_system.h"
#include "program.h"
#include "scripted_terminal.h"
#include "vssl_profile.h"

namespace {

// Folder names in the code page show as their characters, a host name that is no UTF-8 keeps
// what it can; the line stays one line of ASCII, whatever the bytes.
TEST(JsonSummary, IsOneAsciiLineWhateverTheBytesOfItsNames) {
  ProgramProfile profile = VsslProfile();
  ScriptedTerminal terminal;
  MemoryFileSystem files("/WORK");
  Program program(profile, terminal, files);
  program.state.outputPath = ".\\";
  RunFigures figures;
  figures.Database("CR\x82ME\\\"\x01\\").push_back({"recipes", 3LL});
  figures.totals = {{"zapped_percent", 37.5}, {"problem", std::string("a \"b\"")}};
  figures.files = {"CAT.TXT"};

  std::string line = SummaryJson(program, figures);
  for (char c : line) ASSERT_TRUE(c >= 32 && c < 127) << line;
  nlohmann::json summary = nlohmann::json::parse(line);
  const nlohmann::json& database = summary["databases"][0];
  EXPECT_EQ(database["folder"], "CR\u00e9ME\\\"\u0001\\");
  EXPECT_EQ(database["path"], "/WORK/CR\ufffdME/\"\u0001");
  EXPECT_EQ(database["recipes"], 3);
  EXPECT_EQ(summary["totals"], nlohmann::json({{"zapped_percent", 37.5}, {"problem", "a \"b\""}}));
  // The current folder's report is named bare, as the text summary names it.
  EXPECT_EQ(summary["files"], nlohmann::json::parse(R"([{"name":"CAT.TXT","shown":"CAT.TXT",
                                                       "path":"/WORK/CAT.TXT"}])"));
  EXPECT_FALSE(summary.contains("restore"));
}

}  // namespace
