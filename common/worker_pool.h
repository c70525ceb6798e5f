#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "thread_start.h"

// The threads every parallel step runs on. Kept for the life of one large job, so its phases do
// not pay for starting threads each time. Its threads hold the interrupts, so only the main
// thread takes them. A thread the system refuses only lowers the count: with none at all the
// caller does every task itself, so a run never fails for want of threads.
class WorkerPool {
 public:
  using Task = std::function<void(size_t)>;

  // Tasks started together and waited for together, while the caller goes on with something
  // else (a pipeline stage).
  class Job {
   public:
    Job() = default;
    // A job still running is waited for; its failure is dropped then.
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

   private:
    friend class WorkerPool;
    WorkerPool* pool_ = nullptr;
    Task task_;
    size_t count_ = 0, next_ = 0, unfinished_ = 0;
    std::exception_ptr failure_;
  };

  // threads counts the caller.
  explicit WorkerPool(int threads, ThreadStarter start = StartThread);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The threads that take part in Run, the caller included.
  int Size() const { return int(threads_.size()) + 1; }

  // Runs task(i) for every i in [0, count) and returns when all have finished; the caller
  // takes tasks too. The first exception a task throws is thrown here after the others have
  // finished; tasks not yet begun then are skipped.
  void Run(size_t count, const Task& task);

  // Starts task(i) for every i in [0, count) on the pool's threads and returns at once. A job
  // started before must have been waited for since.
  void Start(Job& job, size_t count, Task task);
  // Waits until the job's tasks have finished, taking those not yet begun itself, and throws
  // the first exception one threw. Nothing happens for a job not started since its last wait.
  void Wait(Job& job);

 private:
  void WorkerLoop();
  // Runs the next task of the job at the queue's front; the lock is held on entry and exit.
  void RunOne(Job& job, std::unique_lock<std::mutex>& lock);
  void Forget(Job& job);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<Job*> queue_;  // jobs with tasks not yet begun, oldest first
  bool stopping_ = false;
};

// Makes items 0 to count - 1 on a pool, each into a slot of its own, and hands them out in
// order: while the caller uses one item, the pool makes the next few (a window of `depth`
// slots), so memory stays bounded whatever the number of items.
template <class Slot>
class OrderedWindow {
 public:
  using Make = std::function<void(size_t item, Slot& slot)>;

  OrderedWindow(WorkerPool& pool, size_t count, size_t depth, Make make)
      : pool_(pool),
        count_(count),
        make_(std::move(make)),
        slots_(depth < 1 ? 1 : depth),
        jobs_(slots_.size()) {
    for (size_t item = 0; item < count_ && item < slots_.size(); ++item) StartItem(item);
  }

  // Item `item` made (taken in order, each released before the one a depth later is taken);
  // its maker's exception is thrown here.
  Slot& Take(size_t item) {
    pool_.Wait(jobs_[item % jobs_.size()]);
    return slots_[item % slots_.size()];
  }
  // The item's slot goes on to the item a depth later.
  void Release(size_t item) {
    if (item + slots_.size() < count_) StartItem(item + slots_.size());
  }

 private:
  void StartItem(size_t item) {
    pool_.Start(jobs_[item % jobs_.size()], 1,
                [this, item](size_t) { make_(item, slots_[item % slots_.size()]); });
  }

  WorkerPool& pool_;
  size_t count_;
  Make make_;
  std::vector<Slot> slots_;
  // After the slots, so a job still running is waited for before its slot goes.
  std::vector<WorkerPool::Job> jobs_;
};
