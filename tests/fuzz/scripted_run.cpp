/*
 * Runs the program on a scripted terminal and reduces the run to an outcome a test can check, with
 * helpers that turn screen rows and file text into plain strings.
 */
#include "scripted_run.h"

#include "run_program.h"

namespace {
constexpr const char* kRecoveryLine =
    "Sorry, there has been a problem with your configuration file";
}  // namespace

ScriptedOutcome RunScripted(const ProgramProfile& profile, FileSystem& files,
                            ScriptedTerminal& terminal) {
  ScriptedOutcome outcome;
  try {
    outcome.status = RunProgram(profile, terminal, files);
  } catch (const ScriptExhausted&) {
    outcome.scriptRanOut = true;
  }
  // Frames are searched even after the script ran out, so a recovery screen shown earlier still
  // counts.
  for (const TextFrame& frame : terminal.Frames())
    if (FrameRow(frame, 1) == kRecoveryLine) outcome.recovered = true;
  return outcome;
}

std::string FrameRow(const TextFrame& frame, int row) {
  std::string text;
  for (const TextCell& cell : frame[size_t(row - 1)]) text += char(cell.byte);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // CR LF is one break, a lone CR or LF another: "a\r\n\rb" gives "a", "" and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
