#pragma once

#include <exception>
#include <new>
#include <string>

#include "file_system.h"
#include "folder_locks.h"
#include "profile.h"
#include "run_options.h"
#include "run_state.h"
#include "screen.h"
#include "sections.h"
#include "terminal.h"

// Exit statuses besides 0 (done, or aborted) and 1 (the error report, or a batch run's failure).
namespace exit_status {
constexpr int kUsageError = 2;  // also: no usable terminal
// A folder in use by another run: busy, not wrong; a script may try again later (EX_TEMPFAIL).
constexpr int kTryLater = 75;
}  // namespace exit_status

// "The program ends": thrown anywhere, caught only by RunProgram.
struct ProgramEnd {
  int status;
};

// One run of a program: its profile, the platform, the screen and the run state.
struct Program {
  Program(const ProgramProfile& profile, Terminal& terminal, FileSystem& files,
          const RunOptions& options = {})
      : profile(profile), terminal(terminal), files(files), options(options) {}

  const ProgramProfile& profile;
  Terminal& terminal;
  FileSystem& files;
  const RunOptions options;
  Screen screen;
  RunState state;
  FolderLocks locks;

  // A batch run: no screen and no keys, so the settings are taken as saved and no one can be
  // asked anything.
  bool Batch() const { return !terminal.HasScreen(); }
  // Selects a colour role.
  void Colours(const ColourPair& pair) { screen.SetColours(pair.foreground, pair.background); }
  // Shows the screen now if it changed.
  void Show();
  // Shows the screen if the last showing is long enough ago (about 30 times a second), and
  // then tells the terminal how far the step has come when a percentage is given; cheap enough
  // to call for every record.
  void ShowThrottled(double percent = -1);
  // Shows the screen, then waits briefly for a key ("" when none came, or when a paste came
  // that the screen does not type).
  std::string ReadKey(Paste paste = Paste::kIgnored);

 private:
  std::uint64_t shownVersion_ = ~std::uint64_t(0);
  double lastShown_ = -1;
  unsigned throttleCalls_ = 0;
};

// Sets the section for the life of a step. When the step ends by an exception the section is
// left as it was at the failure, so the trap reports where it happened.
class SectionScope {
 public:
  SectionScope(Program& program, int number)
      : program_(program), saved_(program.state.section), uncaught_(std::uncaught_exceptions()) {
    program.state.section = number;
  }
  ~SectionScope() {
    if (std::uncaught_exceptions() == uncaught_) program_.state.section = saved_;
  }
  SectionScope(const SectionScope&) = delete;
  SectionScope& operator=(const SectionScope&) = delete;

 private:
  Program& program_;
  int saved_;
  int uncaught_;
};

// Section 1111: a failing operation is abandoned, its code kept in LastErrorCode, and the run
// goes on with the next statement.
template <class Operation>
void Absorb(Program& program, Operation&& operation) {
  int section = program.state.section;
  try {
    operation();
  } catch (const TrappedError& error) {
    program.state.section = section;
    program.state.lastErrorCode = float(error.code);
  } catch (const std::bad_alloc&) {
    program.state.section = section;
    program.state.lastErrorCode = ErrorCode::kOutOfMemory;
  }
}
