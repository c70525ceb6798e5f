#pragma once

#include <vector>

// The threads of this process as the system shows them (Linux: /proc/self/task), the calling
// one first; for each, whether it holds every interrupt SignalHold holds. Empty where the
// system does not show them.
struct ProcessThread {
  bool caller = false;
  bool holdsInterrupts = false;
};
std::vector<ProcessThread> ProcessThreads();
