/*
 * Hands a job to a fixed set of threads by raising a generation number under the mutex; each
 * thread compares it with the last one it saw, so even a thread that starts late takes the job
 * once. running_ counts the workers still to finish. Start and Wait use busy_ without the lock, so
 * they belong to one calling thread.
 */
#include "recipe_workers.h"

#include <utility>

RecipeWorkers::RecipeWorkers(int threads) {
  for (int i = 0; i < (threads < 1 ? 1 : threads); ++i)
    threads_.emplace_back([this, i] { Loop(i); });
}

RecipeWorkers::~RecipeWorkers() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Loop looks at stop_ before the generation, so stopping earlier could skip a job already
    // started.
    done_.wait(lock, [&] { return running_ == 0; });
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void RecipeWorkers::Start(std::function<void(int)> job) {
  Wait();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = std::move(job);
    running_ = Count();
    failure_ = nullptr;
    ++generation_;
    busy_ = true;
  }
  wake_.notify_all();
}

void RecipeWorkers::Wait() {
  if (!busy_) return;
  std::exception_ptr failure;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return running_ == 0; });
    busy_ = false;
    failure = std::exchange(failure_, nullptr);
  }
  if (failure) std::rethrow_exception(failure);
}

void RecipeWorkers::Loop(int worker) {
  std::uint64_t seen = 0;
  for (;;) {
    std::function<void(int)>* job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      // The pointer stays good outside the lock because Start waits for running_ to reach 0 before
      // it replaces job_.
      job = &job_;
    }
    std::exception_ptr failure;
    try {
      (*job)(worker);
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (failure && !failure_) failure_ = failure;
      if (--running_ == 0) done_.notify_all();
    }
  }
}
