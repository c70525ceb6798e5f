// The batch terminal on the standard streams of a POSIX process.
#include <signal.h>
#include <unistd.h>

#include <iostream>

#include "batch_terminal.h"

namespace {

// Set once, before the handlers are installed: whether a step's line may stand open on
// standard error when a signal comes.
volatile sig_atomic_t errIsTerminalForSignal = 0;

void EndOnSignal(int sig) {
  if (errIsTerminalForSignal) {
    auto ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
  }
  _exit(128 + sig);
}

}  // namespace

std::unique_ptr<BatchTerminal> BatchTerminal::OpenStandard() {
  bool errIsTerminal = isatty(STDERR_FILENO) == 1;
  errIsTerminalForSignal = errIsTerminal;
  for (int sig : {SIGINT, SIGTERM}) signal(sig, EndOnSignal);
#ifdef SIGHUP  // not on every system
  for (int sig : {SIGHUP, SIGQUIT}) signal(sig, EndOnSignal);
#endif
  return std::make_unique<BatchTerminal>(std::cout, std::cerr, errIsTerminal);
}
