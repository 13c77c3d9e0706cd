/*
 * Checks the ordered job runner for the order of results, the window's bound on how many are held,
 * real parallelism, and how a stop or an exception ends a run. FakeJobs shares its slots between
 * workers and consumer without a lock, relying on the runner to keep a slot's writer and reader
 * apart. Its counters are atomic because several workers change them at once. Random delays
 * shuffle the order in which jobs finish.
 */
#include "util/ordered_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kinspan {
namespace {

// A fake job: sleeps a random while, then leaves its index in its slot.
// Counts the results that exist (started, not yet consumed) and the jobs
// that run on each worker at once.
struct FakeJobs {
  FakeJobs(std::size_t window, int threads, unsigned seed)
      : slots(window), busy(static_cast<std::size_t>(threads)) {
    std::mt19937 random(seed);
    for (int i = 0; i < 400; ++i) delays.push_back(random() % 300);
  }

  void Compute(int worker, std::size_t index) {
    // The old value is nonzero only when another job is still inside Compute with the same worker
    // number.
    if (busy[static_cast<std::size_t>(worker)]++ != 0) overlapOnWorker = true;
    const int now = ++live;
    // Raises maxLive to now. A failed exchange reloads seen, so the loop ends once another thread
    // has stored an equal or higher count.
    for (int seen = maxLive; now > seen && !maxLive.compare_exchange_weak(seen, now);) {
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delays[index % delays.size()]));
    // Written after the sleep, so a consumer called too early would read an old value and spoil
    // the order check.
    slots[index % slots.size()] = static_cast<int>(index);
    --busy[static_cast<std::size_t>(worker)];
  }
  bool Consume(std::size_t index) {
    consumed.push_back(slots[index % slots.size()]);
    std::this_thread::sleep_for(std::chrono::microseconds(delays[(index * 7) % delays.size()]));
    // Lowered last, so a result counts as held while it is being consumed.
    --live;
    return true;
  }

  std::vector<unsigned> delays;
  std::vector<int> slots;
  std::vector<std::atomic<int>> busy;
  std::atomic<int> live{0};
  std::atomic<int> maxLive{0};
  std::atomic<bool> overlapOnWorker{false};
  std::vector<int> consumed;
};

std::vector<int> Iota(int count) {
  std::vector<int> values(static_cast<std::size_t>(count));
  std::iota(values.begin(), values.end(), 0);
  return values;
}

TEST(OrderedJobsTest, ResultsComeInOrderAndTheWindowBoundsWhatIsHeld) {
  struct Case {
    std::size_t count;
    int threads;
    std::size_t window;
  };
  // Window 2 with 4 threads and window 1 with 8 make workers wait for room; 3 jobs for 8 threads
  // leave some idle, and 0 jobs take the path without workers.
  for (const Case& c : {Case{300, 8, 8}, Case{300, 4, 2}, Case{200, 3, 5}, Case{50, 8, 1},
                        Case{3, 8, 8}, Case{0, 4, 4}}) {
    SCOPED_TRACE(testing::Message()
                 << c.count << " jobs, " << c.threads << " threads, window " << c.window);
    FakeJobs jobs(c.window, c.threads, static_cast<unsigned>(c.count + c.window));
    RunOrderedJobs(
        c.count, c.threads, c.window,
        [&](int worker, std::size_t i) {
          // A failed ASSERT returns from this lambda only, not from the test.
          ASSERT_GE(worker, 0);
          ASSERT_LT(worker, c.threads);
          jobs.Compute(worker, i);
        },
        [&](std::size_t i) { return jobs.Consume(i); });
    EXPECT_EQ(jobs.consumed, Iota(static_cast<int>(c.count)));
    EXPECT_LE(jobs.maxLive.load(), static_cast<int>(c.window));
    EXPECT_FALSE(jobs.overlapOnWorker.load());
    EXPECT_EQ(jobs.live.load(), 0);
  }
}

TEST(OrderedJobsTest, SeveralJobsRunAtOnce) {
  std::atomic<int> live{0};
  std::atomic<int> maxLive{0};
  RunOrderedJobs(
      64, 4, 4,
      [&](int, std::size_t) {
        const int now = ++live;
        for (int seen = maxLive; now > seen && !maxLive.compare_exchange_weak(seen, now);) {
        }
        // Without the pause a job could end before the next worker starts, and the count might
        // never pass 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --live;
      },
      [](std::size_t) { return true; });
  EXPECT_GT(maxLive.load(), 1);
}

TEST(OrderedJobsTest, OneThreadRunsEachJobJustBeforeItsResultIsTaken) {
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::string> events;
  // The window of 4 does not let jobs run ahead here: with one thread each is consumed before the
  // next is computed.
  RunOrderedJobs(
      3, 1, 4,
      [&](int worker, std::size_t i) {
        EXPECT_EQ(worker, 0);
        EXPECT_EQ(std::this_thread::get_id(), caller);
        events.push_back("compute " + std::to_string(i));
      },
      [&](std::size_t i) {
        events.push_back("consume " + std::to_string(i));
        return true;
      });
  EXPECT_EQ(events, (std::vector<std::string>{"compute 0", "consume 0", "compute 1", "consume 1",
                                              "compute 2", "consume 2"}));
}

// A consumer that stops, and a job that throws, end the run as one thread
// would: nothing after them is consumed, and nothing far beyond them runs.
TEST(OrderedJobsTest, AStopOrAThrowEndsTheRunInOrder) {
  // One thread takes the plain loop, six take the worker queue; both must consume the same
  // results.
  for (int threads : {1, 6}) {
    SCOPED_TRACE(threads);
    std::atomic<std::size_t> highestStarted{0};
    std::vector<std::size_t> consumed;
    RunOrderedJobs(
        100, threads, 6,
        [&](int, std::size_t i) {
          for (std::size_t seen = highestStarted; i > seen;) {
            if (highestStarted.compare_exchange_weak(seen, i)) break;
          }
        },
        [&](std::size_t i) {
          consumed.push_back(i);
          return i != 9;
        });
    EXPECT_EQ(consumed.size(), 10U);
    EXPECT_EQ(consumed.back(), 9U);
    // Consuming 9 returns false, so only 0 to 8 count as consumed and the window lets jobs up to 8
    // + 6 = 14 start.
    EXPECT_LT(highestStarted.load(), 16U);

    consumed.clear();
    std::atomic<int> startedAfterThrow{0};
    EXPECT_THROW(RunOrderedJobs(
                     100, threads, 6,
                     [&](int, std::size_t i) {
                       if (i > 20) ++startedAfterThrow;
                       // Job 20 throws at once while its neighbours sleep, so jobs after it may
                       // already be running.
                       std::this_thread::sleep_for(std::chrono::microseconds(i == 20 ? 0 : 200));
                       if (i == 20) throw std::runtime_error("job 20");
                     },
                     [&](std::size_t i) {
                       consumed.push_back(i);
                       return true;
                     }),
                 std::runtime_error);
    EXPECT_EQ(consumed.size(), 20U);  // 0 .. 19, every result before the throw
    // The consumer never gets past 19, so the window admits at most jobs 21 to 25 beyond the
    // throw.
    EXPECT_LE(startedAfterThrow.load(), 6);
  }
}

// A throw after the consumer has stopped is not seen: one thread would
// never have run that job.
TEST(OrderedJobsTest, AThrowBeyondAStopIsNotSeen) {
  // Job 3 lies within the first window of 4 and may throw before the consumer stops at 1. The
  // exception is stored for index 3, which the consumer never awaits, so nothing is thrown again.
  EXPECT_NO_THROW(RunOrderedJobs(
      10, 4, 4,
      [](int, std::size_t i) {
        if (i == 3) throw std::runtime_error("job 3");
      },
      [](std::size_t i) { return i != 1; }));
}

}  // namespace
}  // namespace kinspan
