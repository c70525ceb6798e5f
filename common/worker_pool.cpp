/*
 * Shares numbered tasks among the worker threads and the thread that waits for them. Start queues
 * a job, workers take tasks from the oldest one, and Wait helps with its own job before sleeping
 * until the last task ends. One mutex guards the queue and every job's counters; it is released
 * while a task runs.
 */
#include "worker_pool.h"

#include <algorithm>
#include <utility>

#include "file_system.h"

WorkerPool::Job::~Job() {
  if (!pool_) return;
  try {
    pool_->Wait(*this);
  } catch (...) {
    // The failure that brought us here is the one to report.
  }
}

WorkerPool::WorkerPool(int threads, ThreadStarter start) {
  for (int i = 1; i < threads; ++i) {
    try {
      threads_.push_back(start([this] { WorkerLoop(); }));
    } catch (const TrappedError&) {
      break;  // refused: the threads started so far, or the caller alone, do the work
    }
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Run(size_t count, const Task& task) {
  if (count == 0) return;
  if (count == 1 || threads_.empty()) {
    for (size_t i = 0; i < count; ++i) task(i);
    return;
  }
  Job job;
  Start(job, count, [&task](size_t i) { task(i); });
  Wait(job);
}

void WorkerPool::Start(Job& job, size_t count, Task task) {
  std::unique_lock<std::mutex> lock(mutex_);
  job.pool_ = this;
  job.task_ = std::move(task);
  job.count_ = count;
  job.next_ = 0;
  job.unfinished_ = count;
  job.failure_ = nullptr;
  // The job still counts as pending, but with nothing unfinished Wait returns at once.
  if (count == 0) return;
  queue_.push_back(&job);
  lock.unlock();
  if (count == 1)
    wake_.notify_one();
  else
    wake_.notify_all();
}

void WorkerPool::RunOne(Job& job, std::unique_lock<std::mutex>& lock) {
  // The index is claimed under the lock, so no two threads run the same task. Once the last one is
  // claimed the job leaves the queue, though tasks may still be running.
  size_t index = job.next_++;
  if (job.next_ == job.count_) Forget(job);
  lock.unlock();
  std::exception_ptr failure;
  try {
    job.task_(index);
  } catch (...) {
    failure = std::current_exception();
  }
  lock.lock();
  if (failure) {
    if (!job.failure_) job.failure_ = failure;
    // Tasks not yet begun are skipped.
    if (job.next_ < job.count_) {
      // With 10 tasks, 4 claimed and one failing, the 6 unclaimed are subtracted here; the failed
      // task itself is counted off below like any other.
      job.unfinished_ -= job.count_ - job.next_;
      job.next_ = job.count_;
      Forget(job);
    }
  }
  if (--job.unfinished_ == 0) finished_.notify_all();
}

void WorkerPool::Forget(Job& job) {
  // Wait can run tasks of a job that is not at the front, so the whole queue is searched.
  auto found = std::find(queue_.begin(), queue_.end(), &job);
  if (found != queue_.end()) queue_.erase(found);
}

void WorkerPool::Wait(Job& job) {
  if (!job.pool_) return;
  std::unique_lock<std::mutex> lock(mutex_);
  while (job.next_ < job.count_) RunOne(job, lock);
  // Workers may still be running tasks they claimed earlier.
  finished_.wait(lock, [&] { return job.unfinished_ == 0; });
  job.pool_ = nullptr;
  std::exception_ptr failure = std::exchange(job.failure_, nullptr);
  // Moved out so that whatever the task captured is destroyed after the lock is released.
  Task done = std::move(job.task_);
  lock.unlock();
  if (failure) std::rethrow_exception(failure);
}

void WorkerPool::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    // Checked before the queue, so a stopping worker begins no further task.
    if (stopping_) return;
    RunOne(*queue_.front(), lock);
  }
}
