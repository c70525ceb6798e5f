/*
 * Checks the help pages of the settings fields by drawing them on a scripted terminal and reading
 * them back two ways. The text comes from the last frame the terminal showed, the colours from the
 * program's screen, which still holds the page once the help has returned. A test sets the run
 * state first, as the pages quote its option values and output path, and then asks for a page by
 * field number, counted from 1.
 */
#include "tndr_field_help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host_file_system.h"
#include "program.h"
#include "program_run.h"
#include "scripted_terminal.h"
#include "temp_folder.h"
#include "tndr_profile.h"

namespace {

struct HelpFixture {
  HelpFixture() : files(folder.Path()), program(profile, terminal, files) {
    RunState& s = program.state;
    s.version = "1.02";
    for (const OptionField& f : profile.fields) {
      s.fieldPositions.push_back({f.row, f.valueColumn});
      s.optionValues.push_back(f.defaultValue);
    }
    s.outputPath = ".\\";
  }
  // The page of a field, as shown while it waits for its key.
  std::string Page(int field) {
    // The key is queued before the call because the help waits for one; without it the script
    // would run out.
    terminal.Type("x");
    TndrFieldHelp(program, field);
    return FrameText(terminal.LastFrame());
  }

  // Order matters here: files takes its path from folder, and program is built on profile,
  // terminal and files, so each must be declared after what it uses.
  TempFolder folder;
  ProgramProfile profile = TndrProfile();
  ScriptedTerminal terminal;
  HostFileSystem files;
  Program program;
};

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(std::getenv("RU_FIXTURES")) + "/fixtures/tndr/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Screen row n is element n - 1, and a blank row stays as an empty string, so the numbering holds.
std::vector<std::string> Rows(const std::string& frameText) {
  std::vector<std::string> rows;
  std::stringstream in(frameText);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

TEST(TndrFieldHelp, FilterPageShowsTheValueWithAll15Characters) {
  HelpFixture h;
  h.program.state.optionValues[6] = "-/             ";
  h.program.state.currentField = 7;
  EXPECT_EQ(h.Page(7), Fixture("help_field7.txt"));
  const Screen& s = h.program.screen;
  EXPECT_EQ(s.Cell(18, 11).foreground, 15) << "the field's line in Highlight";
  EXPECT_EQ(s.Cell(18, 66).foreground, 15);
  EXPECT_EQ(s.Cell(21, 5).foreground, 15) << "the sample characters in Highlight";
  EXPECT_EQ(s.Cell(21, 10).foreground, 15);
  EXPECT_EQ(s.Cell(21, 11).foreground, 7);
}

TEST(TndrFieldHelp, EachFieldsLineStandsWhereTheParameterScreenHasIt) {
  HelpFixture h;
  h.program.state.optionValues = {"Y", "N", "X", "N", "Y", "N", std::string(15, ' ')};
  const char* firstLines[] = {
      "Generate and keep a sorted list of recipes ?   : <Y>",
      "Sort your recipe database(s) ?                 : <N>",
      "Change & to and ?                                  : <X>",
      "Change and to & ?                                  : <N>",
      "Change ~ to ,   ?                                  : <Y>",
      "Remove duplicate spaces ?                          : <N>",
  };
  for (int field = 1; field <= 6; ++field) {
    const OptionField& f = h.profile.fields[size_t(field - 1)];
    std::vector<std::string> rows = Rows(h.Page(field));
    // The value is the last character but one, before the ">". The first line has 52 characters
    // with its value at the 51st, so it must start 50 columns left of valueColumn, which is
    // valueColumn - 52 + 2.
    std::string line = firstLines[field - 1];
    // The value stands in the value column of the parameter screen.
    int start = f.valueColumn - int(line.size()) + 2;
    EXPECT_EQ(rows[size_t(f.row - 1)], std::string(size_t(start - 1), ' ') + line) << field;
    EXPECT_EQ(rows[size_t(f.row)], "") << field;
  }
}

TEST(TndrFieldHelp, ExamplesAndTheOutputFileAreHighlighted) {
  HelpFixture h;
  h.program.state.outputPath = "D:\\LISTS\\";
  std::vector<std::string> rows = Rows(h.Page(1));
  EXPECT_EQ(rows[11], "   titles will be saved to disk. If Y is specified,then a report will");
  EXPECT_EQ(rows[12], "   be saved in D:\\LISTS\\TITLES.TXT.");
  // The path fills columns 16 to 34: 9 characters of folder and 10 of file name. The full stop in
  // column 35 is back in the normal colour.
  EXPECT_EQ(h.program.screen.Cell(13, 16).foreground, 15);
  EXPECT_EQ(h.program.screen.Cell(13, 34).foreground, 15);
  EXPECT_EQ(h.program.screen.Cell(13, 35).foreground, 7);

  rows = Rows(h.Page(3));
  EXPECT_EQ(rows[16], "   Sweet & Sour Soup will become Sweet and Sour Soup.");
  const Screen& s = h.program.screen;
  EXPECT_EQ(s.Cell(17, 4).foreground, 15);
  EXPECT_EQ(s.Cell(17, 21).foreground, 7);
  EXPECT_EQ(s.Cell(17, 34).foreground, 15);
  EXPECT_EQ(s.Cell(17, 53).foreground, 7);
}

TEST(TndrFieldHelp, EscAtThePromptAbortsTheRun) {
  HelpFixture h;
  h.terminal.Key(keys::kEsc);
  EXPECT_THROW(TndrFieldHelp(h.program, 2), ProgramEnd);
  EXPECT_TRUE(h.program.state.abortFlag);
}

}  // namespace
