#include "run_program.h"

#include <cstdio>
#include <new>
#include <optional>

#include "closing_step.h"
#include "colours.h"
#include "curses_terminal.h"
#include "dialogue.h"
#include "dos_path.h"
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
  // The texts come first, so a failure with the colours file is reported with its own.
  LoadErrorMessages(program);
  LoadColours(program);
  DrawTitleScreen(program);
  s.fieldPositions.clear();
  for (const OptionField& field : program.profile.fields)
    s.fieldPositions.push_back({field.row, field.valueColumn});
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

// The program's name as its command is written.
std::string CommandName(const ProgramProfile& profile) {
  std::string name;
  for (char c : profile.shortName) name += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}

// Another run's work files in the current folder would mix with this one's: it does not start.
constexpr int kCurrentFolderBusy = 2;
constexpr const char* kCurrentFolderInUse = ": the current folder is in use by another program";

// The current folder's lock, taken before anything is written there and held to the end. A
// folder that cannot be locked at all is used without one.
bool HoldCurrentFolder(FolderLocks& locks, FileSystem& files) {
  try {
    return locks.Hold(files, ".\\", LockKind::kExclusive);
  } catch (const TrappedError&) {
    return true;
  }
}

}  // namespace

int RunProgram(const ProgramProfile& profile) {
  HostFileSystem files;
  // Asked before the terminal is taken, so the refusal is a plain line.
  FolderLocks workFiles;
  if (!HoldCurrentFolder(workFiles, files)) {
    std::fprintf(stderr, "%s%s\n", CommandName(profile).c_str(), kCurrentFolderInUse);
    return kCurrentFolderBusy;
  }
  std::string problem;
  auto terminal = CursesTerminal::Open(&problem);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", CommandName(profile).c_str(), problem.c_str());
    return 2;
  }
  return RunProgram(profile, *terminal, files);
}

int RunProgram(const ProgramProfile& profile, Terminal& terminal, FileSystem& files) {
  for (;;) {
    Program program(profile, terminal, files);
    if (!HoldCurrentFolder(program.locks, files)) {
      program.screen.Cls();
      program.screen.PrintLine(CommandName(profile) + kCurrentFolderInUse);
      program.Show();
      terminal.Finish();
      return kCurrentFolderBusy;
    }
    int status = 0;
    std::optional<int> failure;  // the code of a trapped error
    std::string file;            // and the file it names, if any
    try {
      Run(program);
    } catch (const ProgramEnd& end) {
      status = end.status;
    } catch (const TrappedError& error) {
      failure = error.code;
      file = error.file;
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
          file = error.file;
        }
      }
      ReportError(program, code, file);
      status = 1;
    }
    program.Show();
    terminal.Finish();
    return status;
  }
}
