#pragma once

#include <string>
#include <vector>

#include "file_system.h"
#include "profile.h"
#include "scripted_terminal.h"

// How a whole program run in-process ended.
struct ScriptedOutcome {
  int status = -1;            // RunProgram's exit status
  bool scriptRanOut = false;  // it waited for a key after the script ended
  bool recovered = false;     // it showed the settings recovery and started again
};

// Runs the program on the file system with the keys queued on the terminal. Every frame it
// presented stays on the terminal for the caller's checks.
ScriptedOutcome RunScripted(const ProgramProfile& profile, FileSystem& files,
                            ScriptedTerminal& terminal);

// The rows of a frame as text, without trailing blanks.
std::string FrameRow(const TextFrame& frame, int row);

// A text's lines as the programs read them: CR LF, LF alone and CR alone each end a line; a
// last line without an end counts when it is not empty.
std::vector<std::string> TextLines(const std::string& text);
