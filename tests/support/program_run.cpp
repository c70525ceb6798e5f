/*
 * Runs a program against a scripted terminal and gives tests the text and cells of the screen it
 * left. Run hands the struct's own profile, terminal and file system to RunProgramScripted; the
 * row, text and cell readers then look at the terminal's last frame.
 */
#include "program_run.h"

#include <gtest/gtest.h>

#include "run_program.h"

int ProgramRun::Run() {
  return RunProgramScripted(profile, terminal, *fileSystem);
}

int RunProgramScripted(const ProgramProfile& profile, ScriptedTerminal& terminal,
                       FileSystem& files) {
  try {
    return RunProgram(profile, terminal, files);
  } catch (const ScriptExhausted&) {
    // The failure carries the last screen, so the test log shows which prompt the script did not
    // answer.
    ADD_FAILURE() << "the program waited for a key after the script ended; screen:\n"
                  << FrameText(terminal.LastFrame());
    return -1;
  }
}

std::string ProgramRun::Row(int row) const {
  return Text(row, 1, kScreenColumns);
}

// Rows and columns count from 1, the frame's arrays from 0. A span past the right edge is cut
// there, so the result can be shorter than count.
std::string ProgramRun::Text(int row, int column, int count) const {
  std::string out;
  const TextRow& r = terminal.LastFrame()[size_t(row - 1)];
  for (int c = column; c < column + count && c <= kScreenColumns; ++c)
    out += char(r[size_t(c - 1)].byte);
  return out;
}

const TextCell& ProgramRun::Cell(int row, int column) const {
  return terminal.LastFrame()[size_t(row - 1)][size_t(column - 1)];
}

ScriptedTerminal& StartProcessing(ScriptedTerminal& terminal) {
  return terminal.Type("x").Key(keys::F(5)).Key(keys::kEnter);
}

std::string FrameText(const TextFrame& frame) {
  std::string out;
  for (const TextRow& row : frame) {
    std::string line;
    for (const TextCell& cell : row) line += char(cell.byte);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}
