// The batch terminal on the standard streams of a Windows process.
#include <windows.h>

#include <cstdio>

#include "batch_terminal.h"
#include "windows_interrupts.h"

std::unique_ptr<BatchTerminal> BatchTerminal::OpenStandard(OutputStreams& streams) {
  DWORD mode = 0;
  bool errIsTerminal = GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
  // Ctrl-C and the others end the run at once, as on POSIX systems; a step's line that stands
  // open on the console is ended first.
  SetInterruptCleanup([errIsTerminal] {
    if (errIsTerminal) std::fputs("\n", stderr);
  });
  return std::make_unique<BatchTerminal>(streams, errIsTerminal);
}
