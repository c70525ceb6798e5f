#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "failing_file_system.h"
#include "signal_hold.h"
#include "system_info.h"

// Watches the threads that work on the files of a run, through a failing file system that
// fails nothing: which threads made operations, whether each held the interrupts, and the
// most threads the process had at any operation (where the system shows them).
class ThreadWatch {
 public:
  explicit ThreadWatch(FailingFileSystem& files) : caller_(std::this_thread::get_id()) {
    files.SetRule([this](const std::string&, const std::string&) {
      size_t threads = ProcessThreads();
      std::lock_guard<std::mutex> lock(mutex_);
      if (std::this_thread::get_id() != caller_) {
        workers_.insert(std::this_thread::get_id());
        workersHeld_ = workersHeld_ && InterruptsHeldHere();
      }
      mostThreads_ = std::max(mostThreads_, threads);
      return 0;
    });
  }

  // Whether the process's threads can be counted here.
  static bool CanCount() { return ProcessThreads() > 0; }

  // After the run: threads besides the caller's worked on the files, each held the
  // interrupts, and there were never more threads than one pool of every usable core has.
  void ExpectOnePoolHoldingTheInterrupts() const {
    EXPECT_GT(workers_.size(), 1u);
    EXPECT_TRUE(workersHeld_);
    EXPECT_LE(mostThreads_, size_t(UsableCores()));
  }

 private:
  static size_t ProcessThreads() {
    std::error_code e;
    size_t n = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", e), end; !e && it != end;
         it.increment(e))
      ++n;
    return e ? 0 : n;
  }

  std::thread::id caller_;
  std::mutex mutex_;
  std::set<std::thread::id> workers_;
  bool workersHeld_ = true;
  size_t mostThreads_ = 0;
};
