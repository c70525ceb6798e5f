#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads that work through numbered tasks together with the calling thread.
// Kept for the life of one large job, so its phases do not pay for starting threads each time.
class WorkerPool {
 public:
  // threads counts the caller; a thread the system refuses to start only lowers the count.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The threads that take part in Run, the caller included.
  int Size() const { return int(workers_.size()) + 1; }

  // Runs task(i) for every i in [0, count) and returns when all have finished. The first
  // exception a task throws is thrown here after the others have finished; tasks not yet
  // started then are skipped.
  void Run(size_t count, const std::function<void(size_t)>& task);

 private:
  void WorkerLoop();
  void Drain();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const std::function<void(size_t)>* task_ = nullptr;
  size_t count_ = 0;
  size_t next_ = 0;
  size_t busy_ = 0;
  unsigned long long generation_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;
};
