/*
 * Injects failures into a wrapped file system by numbering its operations. Path operations reach
 * the count through BeforeEach, while reads, writes and closes reach it through the wrapper files
 * that the Open methods hand out. All of them share one Counter, so the numbering runs on across
 * files in the order of the calls. Counter::Next decides whether an operation fails; where it
 * does, the inner object isn't asked, except on Close.
 */
#include "host/faulty_file_system.h"

namespace kinspan {

namespace {

// Next writes this text and IsInjected searches for it, so both must use the same constant.
constexpr const char* kMarker = "injected fault";

class FaultyInputFile : public InputFile {
 public:
  FaultyInputFile(std::unique_ptr<InputFile> inner, std::string path,
                  std::shared_ptr<FaultyFileSystem::Counter> counter)
      : inner_(std::move(inner)), path_(std::move(path)), counter_(std::move(counter)) {}

  Status ReadLine(std::string* line, bool* atEnd) override {
    if (Status fault = counter_->Next(path_); !fault.ok()) {
      // Both results are set on a fault too, so the caller finds neither the previous line nor an
      // old end mark.
      line->clear();
      *atEnd = false;
      return fault;
    }
    return inner_->ReadLine(line, atEnd);
  }

 private:
  std::unique_ptr<InputFile> inner_;
  std::string path_;
  std::shared_ptr<FaultyFileSystem::Counter> counter_;
};

class FaultyOutputFile : public OutputFile {
 public:
  FaultyOutputFile(std::unique_ptr<OutputFile> inner, std::string path,
                   std::shared_ptr<FaultyFileSystem::Counter> counter)
      : inner_(std::move(inner)), path_(std::move(path)), counter_(std::move(counter)) {}

  Status Write(std::string_view bytes) override {
    if (Status fault = counter_->Next(path_); !fault.ok()) return fault;
    return inner_->Write(bytes);
  }

  Status Close() override {
    // The inner file is closed whatever the count says, or a fault would leave it open. If both
    // fail, the injected fault is returned, and IsInjected still recognises the result.
    Status fault = counter_->Next(path_);
    Status closed = inner_->Close();
    return fault.ok() ? closed : fault;
  }

 private:
  std::unique_ptr<OutputFile> inner_;
  std::string path_;
  std::shared_ptr<FaultyFileSystem::Counter> counter_;
};

}  // namespace

Status FaultyFileSystem::Counter::Next(const std::string& path) {
  // Failed operations are counted as well. With failAt 2, operation 1 passes and 2 fails; a retry
  // is operation 3, which passes unless the fault is persistent.
  ++operations;
  bool fails = failAt > 0 && (operations == failAt || (persistent && operations > failAt));
  if (!fails) return Status::Ok();
  ++faults;
  return Status::Failure(path + ": " + kMarker + " (operation " + std::to_string(operations) +
                         ")");
}

FaultyFileSystem::FaultyFileSystem(FileSystem& inner, int failAt, bool persistent)
    : ForwardingFileSystem(inner), counter_(std::make_shared<Counter>()) {
  counter_->failAt = failAt;
  counter_->persistent = persistent;
}

// Looks for the marker anywhere in the message, so a status still counts after a caller has put
// more text around it.
bool FaultyFileSystem::IsInjected(const Status& status) {
  return status.message().find(kMarker) != std::string::npos;
}

Status FaultyFileSystem::BeforeEach(const std::string& path) {
  return counter_->Next(path.empty() ? "temporary directory" : path);
}

// The open itself is counted by way of the base class, not here. On failure *file is left as it
// was; only a stream that did open is wrapped.
Status FaultyFileSystem::OpenForReading(const std::string& path,
                                        std::unique_ptr<InputFile>* file) {
  std::unique_ptr<InputFile> inner;
  if (Status status = ForwardingFileSystem::OpenForReading(path, &inner); !status.ok()) {
    return status;
  }
  *file = std::make_unique<FaultyInputFile>(std::move(inner), path, counter_);
  return Status::Ok();
}

Status FaultyFileSystem::OpenForWriting(const std::string& path,
                                        std::unique_ptr<OutputFile>* file) {
  std::unique_ptr<OutputFile> inner;
  if (Status status = ForwardingFileSystem::OpenForWriting(path, &inner); !status.ok()) {
    return status;
  }
  *file = std::make_unique<FaultyOutputFile>(std::move(inner), path, counter_);
  return Status::Ok();
}

Status FaultyFileSystem::OpenForAppending(const std::string& path,
                                          std::unique_ptr<OutputFile>* file) {
  std::unique_ptr<OutputFile> inner;
  if (Status status = ForwardingFileSystem::OpenForAppending(path, &inner); !status.ok()) {
    return status;
  }
  *file = std::make_unique<FaultyOutputFile>(std::move(inner), path, counter_);
  return Status::Ok();
}

}  // namespace kinspan
