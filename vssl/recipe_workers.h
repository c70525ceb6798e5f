#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that run one job at a time, each with its own worker number, while the caller
// goes on with something else (reading and writing the index).
class RecipeWorkers {
 public:
  explicit RecipeWorkers(int threads);
  ~RecipeWorkers();
  RecipeWorkers(const RecipeWorkers&) = delete;
  RecipeWorkers& operator=(const RecipeWorkers&) = delete;

  int Count() const { return int(threads_.size()); }
  // Starts job(worker) on every worker and returns at once; one job at a time.
  void Start(std::function<void(int worker)> job);
  // Waits until the job started last has ended on every worker; rethrows its first failure.
  void Wait();
  bool Busy() const { return busy_; }

 private:
  void Loop(int worker);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void(int)> job_;
  std::uint64_t generation_ = 0;
  int running_ = 0;
  bool stop_ = false;
  bool busy_ = false;
  std::exception_ptr failure_;
};
