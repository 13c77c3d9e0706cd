#include "util/ordered_jobs.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kinspan {

namespace {

// What the workers and the consumer share, all under `mutex_`.
class JobQueue {
 public:
  JobQueue(std::size_t count, std::size_t window) : window_(window), end_(count), done_(count) {
    thrown_.resize(count);
  }

  // The next job for a worker, waiting while the window is full; false
  // when there is none left to start.
  bool Take(std::size_t* index) {
    std::unique_lock lock(mutex_);
    startable_.wait(lock, [&] { return next_ >= end_ || next_ < consumed_ + window_; });
    if (next_ >= end_) return false;
    *index = next_++;
    return true;
  }

  void Finish(std::size_t index, std::exception_ptr thrown) {
    {
      std::lock_guard lock(mutex_);
      done_[index] = true;
      if (thrown) {
        thrown_[index] = std::move(thrown);
        // The jobs after it would not have run on one thread either.
        if (index + 1 < end_) end_ = index + 1;
      }
    }
    finished_.notify_all();
    startable_.notify_all();
  }

  // Waits for job `index`; what it threw, if anything.
  std::exception_ptr AwaitDone(std::size_t index) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return done_[index]; });
    return thrown_[index];
  }

  void Consumed() {
    {
      std::lock_guard lock(mutex_);
      ++consumed_;
    }
    startable_.notify_all();
  }

  // No job starts from now on.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      end_ = 0;
    }
    startable_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable startable_;
  std::condition_variable finished_;
  const std::size_t window_;
  std::size_t end_;  // no job at or after it starts
  std::vector<bool> done_;
  std::vector<std::exception_ptr> thrown_;
  std::size_t next_ = 0;
  std::size_t consumed_ = 0;
};

void RunOnCallingThread(std::size_t count, const std::function<void(int, std::size_t)>& compute,
                        const std::function<bool(std::size_t)>& consume) {
  for (std::size_t i = 0; i < count; ++i) {
    compute(0, i);
    if (!consume(i)) return;
  }
}

}  // namespace

void RunOrderedJobs(std::size_t count, int threads, std::size_t window,
                    const std::function<void(int worker, std::size_t index)>& compute,
                    const std::function<bool(std::size_t index)>& consume) {
  if (threads <= 1 || count <= 1) {
    RunOnCallingThread(count, compute, consume);
    return;
  }
  JobQueue queue(count, window);
  std::vector<std::jthread> workers;
  workers.reserve(static_cast<std::size_t>(threads));
  for (int worker = 0; worker < threads; ++worker) {
    workers.emplace_back([&queue, &compute, worker] {
      for (std::size_t index = 0; queue.Take(&index);) {
        std::exception_ptr thrown;
        try {
          compute(worker, index);
        } catch (...) {
          thrown = std::current_exception();
        }
        queue.Finish(index, thrown);
      }
    });
  }
  std::exception_ptr thrown;
  for (std::size_t i = 0; i < count; ++i) {
    thrown = queue.AwaitDone(i);
    if (thrown || !consume(i)) break;
    queue.Consumed();
  }
  queue.Stop();
  workers.clear();  // joins them
  if (thrown) std::rethrow_exception(thrown);
}

}  // namespace kinspan
