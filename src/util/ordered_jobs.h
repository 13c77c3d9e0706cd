#ifndef KINSPAN_UTIL_ORDERED_JOBS_H_
#define KINSPAN_UTIL_ORDERED_JOBS_H_

#include <cstddef>
#include <functional>

namespace kinspan {

// Runs jobs 0 .. count-1 on `threads` worker threads and hands their
// results to the caller in index order. The results live in the caller's
// hands: a window of `window` slots, job i writing slot i % window.
//
//   compute(worker, i)  runs on worker thread `worker` (0 .. threads-1);
//                       each worker runs one job at a time.
//   consume(i)          runs on the calling thread, in order 0, 1, 2, ...,
//                       after compute(i) has returned; false stops the run.
//
// Job i does not start before consume(i - window) has returned, so no
// more than `window` results exist at once, the one being consumed
// included. After a stop, no new job starts; the ones running finish and
// are not consumed. An exception thrown by compute(i) is thrown again
// from RunOrderedJobs in place of consume(i), once the workers are done.
// With one thread, or one job, everything runs on the calling thread.
// `threads` and `window` must be at least 1.
void RunOrderedJobs(std::size_t count, int threads, std::size_t window,
                    const std::function<void(int worker, std::size_t index)>& compute,
                    const std::function<bool(std::size_t index)>& consume);

}  // namespace kinspan

#endif  // KINSPAN_UTIL_ORDERED_JOBS_H_
