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
#include "printable_text.h"
#include "prompt.h"
#include "settings.h"
#include "title_screen.h"

namespace {

void StartUp(Program& program) {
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
  WaitOrAbort(program);
}

enum class Outcome { kEnded, kReport, kRecover };

}  // namespace

int RunProgram(const ProgramProfile& profile) {
  std::string problem;
  auto terminal = CursesTerminal::Open(&problem);
  if (!terminal) {
    std::string name;
    for (char c : profile.shortName) name += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::fprintf(stderr, "%s: %s\n", name.c_str(), PrintableText(problem).c_str());
    return 2;
  }
  HostFileSystem files;
  return RunProgram(profile, *terminal, files);
}

int RunProgram(const ProgramProfile& profile, Terminal& terminal, FileSystem& files) {
  for (;;) {
    Program program(profile, terminal, files);
    int status = 0;
    int code = 0;
    Outcome outcome = Outcome::kEnded;
    try {
      StartUp(program);
      RunDialogue(program);
    } catch (const ProgramEnd& end) {
      status = end.status;
    } catch (const TrappedError& error) {
      code = error.code;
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
