#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "failing_file_system.h"
#include "process_threads.h"
#include "signal_hold.h"
#include "system_info.h"

// Watches the threads that work on the files of a run, through a failing file system that
// fails nothing: which threads made operations, whether each held the interrupts, and the
// most threads the process had at any operation (where the system shows them).
class ThreadWatch {
 public:
  explicit ThreadWatch(FailingFileSystem& files) : caller_(std::this_thread::get_id()) {
    files.SetRule([this](const std::string&, const std::string&) {
      size_t threads = ProcessThreads().size();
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
  static bool CanCount() { return !ProcessThreads().empty(); }

  // After the run: threads besides the caller's worked on the files, each held the
  // interrupts, and there were never more threads than one pool of every usable core has.
  void ExpectOnePoolHoldingTheInterrupts() const {
    EXPECT_GT(workers_.size(), 1u);
    EXPECT_TRUE(workersHeld_);
    EXPECT_LE(mostThreads_, size_t(UsableCores()));
  }

 private:
  std::thread::id caller_;
  std::mutex mutex_;
  std::set<std::thread::id> workers_;
  bool workersHeld_ = true;
  size_t mostThreads_ = 0;
};
