#include "gmlw_field_help.h"

#include <gtest/gtest.h>

#include "fixture_file.h"
#include "gmlw_profile.h"
#include "host_file_system.h"
#include "program.h"
#include "program_run.h"
#include "scripted_terminal.h"

namespace {

// The 25 rows of the frame, then a row of colour letters per screen row (N Normal, H Highlight,
// B Bar), trailing blanks and Ns removed.
std::string TextAndColours(const TextFrame& frame) {
  std::string out = FrameText(frame);
  for (const TextRow& row : frame) {
    std::string line;
    for (const TextCell& cell : row) {
      char role = '?';
      if (cell.foreground == 7 && cell.background == 0) role = 'N';
      if (cell.foreground == 15 && cell.background == 0) role = 'H';
      if (cell.foreground == 0 && cell.background == 7) role = 'B';
      line += role;
    }
    while (!line.empty() && line.back() == 'N') line.pop_back();
    out += line + "\n";
  }
  return out;
}

// A program stopped at its parameter screen, with the values the fixtures show.
struct HelpSetting {
  HelpSetting() : files(folder.Path()), program(profile, terminal, files) {
    program.state.version = "1.02";
    for (const OptionField& f : profile.fields)
      program.state.fieldPositions.push_back({f.row, f.valueColumn});
    program.state.optionValues = {"Y", "N", "Y", "N", "X", "N"};
    program.state.outputPath = ".\\";
  }
  TempFolder folder;
  HostFileSystem files;
  ScriptedTerminal terminal;
  ProgramProfile profile = GmlwProfile();
  Program program;
};

TEST(GmlwFieldHelp, EachPageMatchesItsScreen) {
  for (int field = 1; field <= 6; ++field) {
    HelpSetting s;
    s.terminal.Type("x");
    GmlwFieldHelp(s.program, field);
    EXPECT_EQ(TextAndColours(s.terminal.LastFrame()),
              FixtureFile("help_page_" + std::to_string(field) + ".txt"))
        << "page " << field;
    EXPECT_EQ(s.terminal.PendingKeys(), 0u);
  }
}

TEST(GmlwFieldHelp, EscapeEndsTheRunAfterSavingTheSettings) {
  HelpSetting s;
  s.terminal.Key(keys::kEsc);
  EXPECT_THROW(GmlwFieldHelp(s.program, 4), ProgramEnd);
  EXPECT_EQ(SplitCrLf(s.folder.Read("GMLW.PRM"))[3], "N");
  EXPECT_FALSE(s.folder.Exists("TMP001.TXT"));
}

}  // namespace
