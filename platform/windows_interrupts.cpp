#include "windows_interrupts.h"

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "signal_exit.h"
#include "signal_hold.h"

namespace {

// The console's handler runs on a thread of its own, so the state it shares with the program
// lives here, for the whole process.
struct InterruptState {
  std::mutex mutex;
  std::condition_variable released;
  int holds = 0;
  bool installed = false;
  std::function<void()> cleanup;
  std::vector<std::string> removedAtExit;
};

InterruptState& State() {
  static InterruptState state;
  return state;
}

int ExitStatusFor(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return 130;
    case CTRL_CLOSE_EVENT:
      return 129;
    default:
      return 143;
  }
}

// Files still open are removed once the process's handles close as it exits: the program opens
// every file sharing its deletion.
void RemoveLocked(const InterruptState& s) {
  for (const std::string& name : s.removedAtExit) DeleteFileA(name.c_str());
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  InterruptState& s = State();
  std::unique_lock<std::mutex> lock(s.mutex);
  s.released.wait(lock, [&] { return s.holds == 0; });
  if (s.cleanup) s.cleanup();
  RemoveLocked(s);
  // The lock stays taken: nothing the program does after this can undo the clean-up.
  ExitProcess(UINT(ExitStatusFor(event)));
}

void InstallLocked(InterruptState& s) {
  if (s.installed) return;
  s.installed = SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
}

}  // namespace

void SetInterruptCleanup(std::function<void()> cleanup) {
  InterruptState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  InstallLocked(s);
  s.cleanup = std::move(cleanup);
}

void RemoveAtSignalExit(const std::vector<std::string>& names) {
  InterruptState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  InstallLocked(s);
  s.removedAtExit = names;
}

void RemoveSignalExitFiles() {
  InterruptState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  RemoveLocked(s);
}

void ExitOnSignal(int sig) {
  RemoveSignalExitFiles();
  ExitProcess(UINT(128 + sig));
}

// Windows has no file-size limit that ends a process.
void FailWritesAtFileSizeLimit() {}

SignalHold::SignalHold() {
  InterruptState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  InstallLocked(s);
  ++s.holds;
}

SignalHold::~SignalHold() {
  InterruptState& s = State();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    --s.holds;
  }
  s.released.notify_all();
}

// Interrupts are taken on a thread the system starts for them, and only the main thread's work
// is cut short by one: every other thread of the program's holds them.
const DWORD kMainThread = GetCurrentThreadId();  // set before main() starts

bool InterruptsHeldHere() {
  if (GetCurrentThreadId() != kMainThread) return true;
  InterruptState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.holds > 0;
}
