#ifndef KINSPAN_HOST_FAULTY_FILE_SYSTEM_H_
#define KINSPAN_HOST_FAULTY_FILE_SYSTEM_H_

#include <memory>
#include <string>

#include "host/forwarding_file_system.h"

namespace kinspan {

// Wraps a file system and fails its Nth operation, counting from 1, so a
// test can meet an error at every step of a job in turn: run it with
// N = 1, 2, ... until a run meets no fault. Every operation counts, the
// Write, ReadLine and Close of the files opened through it included. A
// failed operation does
// nothing (a failed Close still closes); a failed Stat answers None. For
// one thread: the count is not locked.
class FaultyFileSystem : public ForwardingFileSystem {
 public:
  // failAt 0 never fails. With `persistent`, every operation from the
  // Nth on fails, as a disk that stays full.
  FaultyFileSystem(FileSystem& inner, int failAt, bool persistent = false);

  // Operations so far, and whether one of them was failed.
  int operations() const { return counter_->operations; }
  bool faulted() const { return counter_->faults > 0; }

  // Whether a status is this wrapper's doing.
  static bool IsInjected(const Status& status);

  Status OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) override;
  Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override;
  Status OpenForAppending(const std::string& path, std::unique_ptr<OutputFile>* file) override;

  // Shared with the files opened through the wrapper, which may outlive it.
  struct Counter {
    int failAt = 0;
    bool persistent = false;
    int operations = 0;
    int faults = 0;
    // The fault for this operation, or Ok.
    Status Next(const std::string& path);
  };

 protected:
  Status BeforeEach(const std::string& path) override;

 private:
  std::shared_ptr<Counter> counter_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_FAULTY_FILE_SYSTEM_H_
