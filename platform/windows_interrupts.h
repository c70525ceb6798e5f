#pragma once

#include <functional>

// Ctrl-C, Ctrl-Break, closing the console window and the end of the session, taken as the POSIX
// build takes its signals: the program ends at once with the matching exit status (130 for an
// interrupt, 129 when the console goes away, 143 at log-off or shut-down) after the console is
// put back as it was and the files of RemoveAtSignalExit are removed. While a SignalHold exists
// the end waits for it.

// What to do first when the program is ended so (put the console back); empty: nothing.
// Installs the console's handler on first use.
void SetInterruptCleanup(std::function<void()> cleanup);
