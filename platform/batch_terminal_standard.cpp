// The batch terminal on the standard streams of a POSIX process.
#include <signal.h>
#include <unistd.h>

#include "batch_terminal.h"
#include "signal_exit.h"

namespace {

// Set once, before the handlers are installed: whether a step's line may stand open on
// standard error when a signal comes.
volatile sig_atomic_t errIsTerminalForSignal = 0;

void EndOnSignal(int sig) {
  if (errIsTerminalForSignal) {
    auto ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
  }
  ExitOnSignal(sig);
}

}  // namespace

std::unique_ptr<BatchTerminal> BatchTerminal::OpenStandard(OutputStreams& streams) {
  bool errIsTerminal = isatty(STDERR_FILENO) == 1;
  errIsTerminalForSignal = errIsTerminal;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) signal(sig, EndOnSignal);
  return std::make_unique<BatchTerminal>(streams, errIsTerminal);
}
