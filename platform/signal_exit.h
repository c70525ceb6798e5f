#pragma once

#include <string>
#include <vector>

// How the process ends when a signal ends it (Ctrl-C, hang-up, termination, quit, a closed pipe;
// on Windows the console's events): at once, with 128 + the signal's number, after the
// interrupts' hold (SignalHold) is over. Files a run keeps only for itself go with it.

// The files such an end removes, by their names in the working folder (names without a folder,
// as the host spells them); replaces the names given before. At most 256 names of at most 31
// bytes; longer ones are not kept.
void RemoveAtSignalExit(const std::vector<std::string>& names);
// Removes those files: for the handlers that end the process (async-signal-safe).
void RemoveSignalExitFiles();
// A handler's end of the process: the files removed, then the exit with 128 + sig.
[[noreturn]] void ExitOnSignal(int sig);

// A file-size limit (ulimit -f) makes the write that would pass it fail, as a full disk does,
// instead of ending the process.
void FailWritesAtFileSizeLimit();
