#include "run_program.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "batch_terminal.h"
#include "closing_step.h"
#include "colours.h"
#include "command_line.h"
#include "dialogue.h"
#include "error_trap.h"
#include "host_file_system.h"
#include "host_terminal.h"
#include "keys.h"
#include "path_check.h"
#include "program.h"
#include "printable_text.h"
#include "prompt.h"
#include "release.h"
#include "settings.h"
#include "title_screen.h"

namespace {

// Start-up, up to the title screen (drawn, not yet waited on).
void StartUp(Program& program) {
  RunState& s = program.state;
  program.screen.Cls();
  s.section = section::kStartUp;
  s.version = kProgramVersion;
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
}

// One run: the title screen, the dialogue, the closing step, then the processing and its
// summary unless the user aborted. Returns the exit status.
int Run(Program& program) {
  StartUp(program);
  bool start = ContinueOrEscape(program) && RunDialogue(program) == Choice::kStart;
  program.state.abortFlag = !start;
  ClosingStep(program);
  if (start) RunProcessing(program);
  return 0;
}

// A batch run: the same steps without the title screen's prompt and the dialogue. The paths
// must pass the check that F5 makes; otherwise the run ends before anything is written.
int RunBatch(Program& program) {
  StartUp(program);
  if (!CheckPathsWithoutScreen(program)) return 1;
  ClosingStep(program);
  RunProcessing(program);
  return 0;
}

// A batch run's failure, for its error stream: the code, the section, the text and the file.
void ReportBatchFailure(Program& program, int code, const std::string& file) {
  const std::string name = program.profile.CommandName() + ": ";
  const RunState& s = program.state;
  Terminal& terminal = program.terminal;
  if (s.section == section::kStartUp && code == ErrorCode::kInputPastEnd)
    terminal.ReportFailure(name + program.profile.settingsFile + " ends too early");
  terminal.ReportFailure(name + "error " + std::to_string(code) + " in section " +
                         std::to_string(s.section) + ": " + ErrorText(program, code));
  if (!file.empty()) terminal.ReportFailure(name + "while working on " + PrintableText(file));
}

// A deep exit with a failure status has left its explanation on the screen; a batch run
// passes the screen's lines on instead.
void ReportScreenAsFailure(Program& program) {
  for (int row = 2; row <= kScreenRows; ++row) {
    std::string text = program.screen.RowText(row);
    size_t end = text.find_last_not_of(' ');
    if (end != std::string::npos) program.terminal.ReportFailure(text.substr(0, end + 1));
  }
}

int Write(std::FILE* stream, const std::string& text, int status) {
  std::fputs(text.c_str(), stream);
  return std::fflush(stream) == 0 ? status : 1;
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

int RunProgram(const ProgramProfile& profile, int argc, char** argv) {
  CommandLine command = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  using Action = CommandLine::Action;
  switch (command.action) {
    case Action::kHelp:
      return Write(stdout, UsageText(profile), 0);
    case Action::kVersion:
      return Write(stdout, VersionText(profile, kReleaseVersion, kReleaseCopyright), 0);
    case Action::kUsageError:
      Write(stderr, UsageErrorLine(profile, command.badArgument) + UsageText(profile), 2);
      return 2;
    case Action::kBatch:
    case Action::kScreens:
      break;
  }
  HostFileSystem files;
  // Asked before the terminal is taken, so the refusal is a plain line.
  FolderLocks workFiles;
  if (!HoldCurrentFolder(workFiles, files)) {
    std::fprintf(stderr, "%s%s\n", profile.CommandName().c_str(), kCurrentFolderInUse);
    return kCurrentFolderBusy;
  }
  if (command.action == Action::kBatch) {
    auto terminal = BatchTerminal::OpenStandard();
    return RunProgram(profile, *terminal, files);
  }
  std::string problem;
  auto terminal = OpenHostTerminal(&problem);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", profile.CommandName().c_str(), PrintableText(problem).c_str());
    return 2;
  }
  return RunProgram(profile, *terminal, files);
}

int RunProgram(const ProgramProfile& profile, Terminal& terminal, FileSystem& files) {
  return RunTrapped(profile, terminal, files, [](Program& program) {
    return program.Batch() ? RunBatch(program) : Run(program);
  });
}

int RunTrapped(const ProgramProfile& profile, Terminal& terminal, FileSystem& files,
               const std::function<int(Program&)>& run) {
  for (;;) {
    Program program(profile, terminal, files);
    if (!HoldCurrentFolder(program.locks, files)) {
      const std::string line = profile.CommandName() + kCurrentFolderInUse;
      if (program.Batch()) {
        terminal.ReportFailure(line);
      } else {
        program.screen.Cls();
        program.screen.PrintLine(line);
        program.Show();
      }
      terminal.Finish();
      return kCurrentFolderBusy;
    }
    int status = 0;
    std::optional<int> failure;  // the code of a trapped error
    std::string file;            // and the file it names, if any
    try {
      status = run(program);
    } catch (const ProgramEnd& end) {
      status = end.status;
      if (status != 0 && program.Batch()) ReportScreenAsFailure(program);
    } catch (const TrappedError& error) {
      failure = error.code;
      file = error.file;
    } catch (const std::bad_alloc&) {
      failure = ErrorCode::kOutOfMemory;
    }
    if (failure) {
      int code = *failure;
      program.state.lastErrorCode = float(code);
      if (program.Batch()) {
        ReportBatchFailure(program, code, file);
      } else {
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
      }
      status = 1;
    }
    program.Show();
    terminal.Finish();
    return status;
  }
}
