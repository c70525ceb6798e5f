#include "run_program.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "batch_terminal.h"
#include "closing_step.h"
#include "colours.h"
#include "command_line.h"
#include "dialogue.h"
#include "dry_run_file_system.h"
#include "error_trap.h"
#include "host_arguments.h"
#include "host_file_system.h"
#include "host_terminal.h"
#include "keys.h"
#include "output_streams.h"
#include "path_check.h"
#include "program.h"
#include "printable_text.h"
#include "prompt.h"
#include "release.h"
#include "restore.h"
#include "settings.h"
#include "signal_exit.h"
#include "title_screen.h"
#include "work_file.h"
#include "working_folder.h"

namespace {

using exit_status::kTryLater;
using exit_status::kUsageError;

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
  switch (CheckPathsWithoutScreen(program)) {
    case PathCheck::kPassed:
      break;
    case PathCheck::kFailed:
      return 1;
    case PathCheck::kInUse:
      return kTryLater;
  }
  ClosingStep(program);
  RunProcessing(program);
  return 0;
}

// A restore: start-up, then the backups put back; no dialogue, no settings saved.
int RunRestore(Program& program) {
  StartUp(program);
  return RestoreIndexes(program);
}

// A batch run's failure, for its error stream: the code, the section, the text and the file.
void ReportBatchFailure(Program& program, int code, const std::string& file) {
  const RunState& s = program.state;
  Terminal& terminal = program.terminal;
  if (s.section == section::kStartUp && code == ErrorCode::kInputPastEnd)
    terminal.ReportFailure(program.profile.settingsFile + " ends too early");
  terminal.ReportFailure("error " + std::to_string(code) + " in section " +
                         std::to_string(s.section) + ": " + ErrorText(program, code));
  if (!file.empty()) terminal.ReportFailure("while working on " + PrintableText(file));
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

// The help or the version on the output stream: status 0 once it is all written.
int WriteOut(OutputStreams& streams, const std::string& text) {
  streams.Out(text);
  return streams.Finish() ? 0 : 1;
}

// A line on the error stream where there is no terminal to show it.
int WriteErr(OutputStreams& streams, const std::string& text, int status) {
  streams.Err(text);
  streams.Finish();
  return status;
}

// Whether a run makes scratch files in the current folder: the work files and the sort's, or a
// dry run's copies of the new indexes.
bool MakesScratchFiles(const ProgramProfile& profile, const RunOptions& options) {
  return profile.makesWorkFiles || options.dryRun;
}

// Another run's work files in the current folder would mix with this one's: it does not start.
constexpr const char* kCurrentFolderInUse = "the current folder is in use by another program";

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
  CommandLine command = ReadCommandLine(profile, HostArguments(argc, argv));
  const std::string name = profile.CommandName();
  OutputStreams streams = OutputStreams::Standard(name);
  using Action = CommandLine::Action;
  switch (command.action) {
    case Action::kHelp:
      return WriteOut(streams, UsageText(profile));
    case Action::kVersion:
      return WriteOut(streams, VersionText(profile, kReleaseVersion, kReleaseCopyright));
    case Action::kUsageError:
      return WriteErr(streams, UsageErrorText(profile, command.problem), kUsageError);
    case Action::kBatch:
    case Action::kScreens:
      break;
  }
  // As if started there: the settings, the work files and every relative path.
  for (const std::string& folder : command.folders) {
    std::string reason;
    if (!EnterWorkingFolder(folder, reason))
      return WriteErr(streams, FolderErrorText(profile, folder, reason), kUsageError);
  }
  FailWritesAtFileSizeLimit();
  HostFileSystem files;
  // Asked before the terminal is taken, so the refusal is a plain line.
  FolderLocks workFiles;
  if (!HoldCurrentFolder(workFiles, files))
    return WriteErr(streams, name + ": " + kCurrentFolderInUse + "\n", kTryLater);
  // The folder is this run's now: what it makes there goes with it, however it ends.
  if (MakesScratchFiles(profile, command.run))
    RemoveAtSignalExit(ScratchFileNames(profile.makesWorkFiles));
  if (command.action == Action::kBatch) {
    auto terminal = BatchTerminal::OpenStandard(streams);
    return RunProgram(profile, *terminal, files, command.run);
  }
  std::string problem;
  auto terminal = OpenHostTerminal(&problem);
  if (!terminal) return WriteErr(streams, name + ": " + PrintableText(problem) + "\n", kUsageError);
  return RunProgram(profile, *terminal, files);
}

int RunProgram(const ProgramProfile& profile, Terminal& terminal, FileSystem& files,
               const RunOptions& options) {
  auto run = [](Program& program) {
    if (program.options.restore) return RunRestore(program);
    return program.Batch() ? RunBatch(program) : Run(program);
  };
  if (!options.dryRun) return RunTrapped(profile, terminal, files, run, options);
  DryRunFileSystem dryRun(files);
  return RunTrapped(profile, terminal, dryRun, run, options);
}

int RunTrapped(const ProgramProfile& profile, Terminal& terminal, FileSystem& files,
               const std::function<int(Program&)>& run, const RunOptions& options) {
  for (;;) {
    Program program(profile, terminal, files, options);
    if (!HoldCurrentFolder(program.locks, files)) {
      if (program.Batch()) {
        terminal.ReportFailure(kCurrentFolderInUse);
      } else {
        program.screen.Cls();
        program.screen.PrintLine(profile.CommandName() + ": " + kCurrentFolderInUse);
        program.Show();
      }
      terminal.Finish();
      return kTryLater;
    }
    // Under the folder's lock: the sort's scratch files that an earlier run of this kind left,
    // cut short, are no one's now. The work files themselves the cycle replaces when it begins.
    if (MakesScratchFiles(profile, options)) RemoveScratchFiles(files, false);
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
    if (MakesScratchFiles(profile, options)) RemoveScratchFiles(files, program.state.workFileCycle);
    program.Show();
    terminal.Finish();
    // Lost output is no success; the work done stays done.
    if (status == 0 && !terminal.WroteEverything()) status = 1;
    return status;
  }
}
