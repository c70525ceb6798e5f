#include "run_program.h"

#include <cstdio>
#include <new>
#include <optional>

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

void StartUp(Program& program) {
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
  WaitOrAbort(program);
}

enum class Outcome { kEnded, kReport, kRecover };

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
    int code = 0;
    std::string file;
    Outcome outcome = Outcome::kEnded;
    try {
      StartUp(program);
      RunDialogue(program);
    } catch (const ProgramEnd& end) {
      status = end.status;
    } catch (const TrappedError& error) {
      code = error.code;
      file = error.file;
      outcome = Outcome::kReport;
    } catch (const std::bad_alloc&) {
      code = 7;
      outcome = Outcome::kReport;
    }
    if (outcome == Outcome::kReport) {
      program.state.lastErrorCode = float(code);
      if (program.state.section == section::kStartUp && code == 62) {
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
