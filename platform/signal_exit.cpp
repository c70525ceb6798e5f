#include "signal_exit.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

// The names, where a handler can read them at any moment: fixed storage made before the
// program starts and kept as long as the process, and a count set only once the names it
// counts are in place. It is the process's, as the handlers are.
struct ExitNames {
  static constexpr size_t kMaxNames = 256, kMaxLength = 31;
  char names[kMaxNames][kMaxLength + 1] = {};
  std::atomic<size_t> count{0};
};
static_assert(std::atomic<size_t>::is_always_lock_free);

constinit ExitNames gExitNames;

}  // namespace

void RemoveAtSignalExit(const std::vector<std::string>& names) {
  ExitNames& kept = gExitNames;
  kept.count = 0;
  size_t n = 0;
  for (const std::string& name : names) {
    if (n == ExitNames::kMaxNames || name.size() > ExitNames::kMaxLength) continue;
    std::memcpy(kept.names[n++], name.c_str(), name.size() + 1);
  }
  kept.count = n;
}

void RemoveSignalExitFiles() {
  const ExitNames& kept = gExitNames;
  for (size_t i = 0, n = kept.count; i < n; ++i) unlink(kept.names[i]);
}

void ExitOnSignal(int sig) {
  RemoveSignalExitFiles();
  _exit(128 + sig);
}

void FailWritesAtFileSizeLimit() {
  signal(SIGXFSZ, SIG_IGN);
}
