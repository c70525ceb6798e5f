#include "run_program.h"

#include <cstdio>
#include <new>
#include <optional>

#include "ascii_case.h"
#include "closing_step.h"
#include "colours.h"
#include "curses_terminal.h"
#include "dialogue.h"
#include "error_trap.h"
#include "frames.h"
#include "host_file_system.h"
#include "keys.h"
#include "program.h"
#include "prompt.h"
#include "settings.h"
#include "title_screen.h"

namespace {

// Start-up up to the title screen's prompt: false when the user leaves there with ESC.
bool StartUp(Program& program) {
  RunState& s = program.state;
  program.screen.Cls();
  s.section = section::kStartUp;
  s.version = "1.02";
  LoadColours(program);
  DrawTitleScreen(program);
  s.fieldPositions.clear();
  for (const OptionField& field : program.profile.fields)
    s.fieldPositions.push_back({field.row, field.valueColumn});
  LoadErrorMessages(program);
  s.keyTable = SetupKeyTable();
  s.pathGrid = PathGrid{};
  LoadSettings(program);
  s.currentWindow = Window::kOutput;
  s.currentField = s.currentRow = s.currentPage = 1;
  return ContinueOrEscape(program);
}

// One run: the title screen, the dialogue, the closing step, then the processing and its
// summary unless the user aborted.
void Run(Program& program) {
  bool start = StartUp(program) && RunDialogue(program) == Choice::kStart;
  program.state.abortFlag = !start;
  ClosingStep(program);
  if (start) RunProcessing(program);
}

}  // namespace

int RunProgram(const ProgramProfile& profile) {
  std::string problem;
  auto terminal = CursesTerminal::Open(&problem);
  if (!terminal) {
    std::string name = LowerAscii(profile.shortName);
    std::fprintf(stderr, "%s: %s\n", name.c_str(), problem.c_str());
    return 2;
  }
  HostFileSystem files;
  return RunProgram(profile, *terminal, files);
}

int RunProgram(const ProgramProfile& profile, Terminal& terminal, FileSystem& files) {
  for (;;) {
    Program program(profile, terminal, files);
    int status = 0;
    std::optional<int> failure;  // the code of a trapped error
    try {
      Run(program);
    } catch (const ProgramEnd& end) {
      status = end.status;
    } catch (const TrappedError& error) {
      failure = error.code;
    } catch (const std::bad_alloc&) {
      failure = ErrorCode::kOutOfMemory;
    }
    if (failure) {
      int code = *failure;
      program.state.lastErrorCode = float(code);
      if (program.state.section == section::kStartUp && code == ErrorCode::kInputPastEnd) {
        try {
          RecoverSettings(program);
          continue;
        } catch (const TrappedError& error) {
          code = error.code;
        }
      }
      ReportError(program, code);
      status = 1;
    }
    program.Show();
    terminal.Finish();
    return status;
  }
}
