#include "worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

#include "file_system.h"
#include "signal_hold.h"

namespace {

std::thread Refuse(std::function<void()>) {
  throw TrappedError{ErrorCode::kOutOfMemory};
}

// Starts two threads, then refuses.
std::thread StartTwo(std::function<void()> body) {
  static std::atomic<int> started{0};
  if (started++ % 3 == 2) throw TrappedError{ErrorCode::kOutOfMemory};
  return StartThread(std::move(body));
}

// Waits (briefly) until a condition holds, so a job is taken by the pool's threads and not by
// the caller in Wait.
template <class Condition>
bool Eventually(Condition condition) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace

TEST(WorkerPool, RunsEveryTaskOnceWhateverTheThreadsAndRefusals) {
  struct Case {
    int threads;
    ThreadStarter start;
    int size;
  };
  for (const Case& c : {Case{1, StartThread, 1}, Case{4, StartThread, 4}, Case{6, Refuse, 1},
                        Case{4, StartTwo, 3}}) {
    WorkerPool pool(c.threads, c.start);
    EXPECT_EQ(pool.Size(), c.size);
    for (size_t count : {size_t(0), size_t(1), size_t(1000)}) {
      std::vector<std::atomic<int>> runs(count);
      pool.Run(count, [&](size_t i) { ++runs[i]; });
      for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << c.threads << " " << i;
    }
    // A pipeline stage: started, the caller goes on, then waits; with no thread at all the
    // caller does the tasks in Wait.
    WorkerPool::Job job;
    std::atomic<int> done{0};
    pool.Start(job, 50, [&](size_t) { ++done; });
    pool.Wait(job);
    EXPECT_EQ(done, 50);
  }
}

TEST(WorkerPool, FirstFailureIsThrownAfterTheOthersAndSkipsTheRest) {
  WorkerPool pool(4);
  std::atomic<int> ran{0};
  // The others take a while, so the tasks after the failure are still to be begun.
  EXPECT_THROW(pool.Run(2000,
                        [&](size_t i) {
                          ++ran;
                          if (i == 3) throw TrappedError{ErrorCode::kDiskFull};
                          std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        }),
               TrappedError);
  EXPECT_LT(ran, 2000);
  WorkerPool::Job job;
  pool.Start(job, 3, [](size_t i) {
    if (i == 1) throw std::runtime_error("x");
  });
  EXPECT_THROW(pool.Wait(job), std::runtime_error);
  // The pool goes on working after a failure.
  std::atomic<int> after{0};
  pool.Run(100, [&](size_t) { ++after; });
  EXPECT_EQ(after, 100);
}

// Interrupts must reach only the main thread: a worker that took one could end the program in
// the middle of an index swap, which the main thread holds them for.
TEST(WorkerPool, ItsThreadsHoldTheInterruptsAndTheCallerKeepsItsMask) {
  ASSERT_FALSE(InterruptsHeldHere());
  WorkerPool pool(3);
  EXPECT_FALSE(InterruptsHeldHere());  // the mask used to start the threads is given back
  std::mutex mutex;
  std::set<std::thread::id> threads;
  bool allHeld = true;
  std::atomic<int> finished{0};
  WorkerPool::Job job;
  pool.Start(job, 2, [&](size_t) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      threads.insert(std::this_thread::get_id());
      allHeld = allHeld && InterruptsHeldHere();
    }
    ++finished;
    // Both tasks are held until both threads have one, so each thread is seen.
    Eventually([&] { return finished >= 2; });
  });
  ASSERT_TRUE(Eventually([&] { return finished == 2; }));
  pool.Wait(job);
  EXPECT_EQ(threads.size(), 2u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
  EXPECT_TRUE(allHeld);
}

TEST(OrderedWindow, HandsOutItemsInOrderWithABoundedWindow) {
  for (int threads : {1, 4}) {
    WorkerPool pool(threads);
    std::atomic<size_t> made{0};
    std::atomic<size_t> taken{0};
    std::atomic<bool> overran{false};
    OrderedWindow<std::vector<size_t>> window(pool, 100, 3, [&](size_t item, auto& slot) {
      if (item >= taken + 3) overran = true;
      slot.assign(1, item * item);
      ++made;
    });
    for (size_t item = 0; item < 100; ++item) {
      EXPECT_EQ(window.Take(item), std::vector<size_t>{item * item});
      taken = item + 1;
      window.Release(item);
    }
    EXPECT_EQ(made, 100u);
    EXPECT_FALSE(overran);
  }
}

TEST(OrderedWindow, AMakersFailureComesWithItsItem) {
  WorkerPool pool(4);
  OrderedWindow<int> window(pool, 10, 4, [](size_t item, int& slot) {
    if (item == 5) throw TrappedError{ErrorCode::kInputPastEnd};
    slot = int(item);
  });
  for (size_t item = 0; item < 5; ++item) {
    EXPECT_EQ(window.Take(item), int(item));
    window.Release(item);
  }
  EXPECT_THROW(window.Take(5), TrappedError);
}
