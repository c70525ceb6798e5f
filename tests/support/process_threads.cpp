/*
 * Reads the blocked-signal mask of each thread from its status text in /proc, and builds an empty
 * list on other systems.
 */
#include "process_threads.h"

#ifdef __linux__
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#endif

std::vector<ProcessThread> ProcessThreads() {
  std::vector<ProcessThread> threads;
#ifdef __linux__
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code error;
  std::string self = std::to_string(::syscall(SYS_gettid));
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream status(task.path() / "status");
    // Stays 0, so nothing counts as held, when the thread ends before its status is read.
    unsigned long long blocked = 0;
    for (std::string line; std::getline(status, line);)
      if (line.rfind("SigBlk:", 0) == 0) blocked = std::stoull(line.substr(7), nullptr, 16);
    // Signal n is bit n - 1 of the mask: SIGINT, 2, is held when 0x2 is set.
    auto held = [&](int signal) { return (blocked >> (signal - 1)) & 1; };
    ProcessThread thread{task.path().filename() == self,
                         held(SIGINT) && held(SIGTERM) && held(SIGHUP) && held(SIGQUIT)};
    if (thread.caller)
      threads.insert(threads.begin(), thread);
    else
      threads.push_back(thread);
  }
#endif
  return threads;
}
