#include "host/faulty_file_system.h"

namespace kinspan {

namespace {

constexpr const char* kMarker = "injected fault";

class FaultyInputFile : public InputFile {
 public:
  FaultyInputFile(std::unique_ptr<InputFile> inner, std::string path,
                  std::shared_ptr<FaultyFileSystem::Counter> counter)
      : inner_(std::move(inner)), path_(std::move(path)), counter_(std::move(counter)) {}

  Status ReadLine(std::string* line, bool* atEnd) override {
    if (Status fault = counter_->Next(path_); !fault.ok()) {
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
  ++operations;
  bool fails = failAt > 0 && (operations == failAt || (persistent && operations > failAt));
  if (!fails) return Status::Ok();
  ++faults;
  return Status::Failure(path + ": " + kMarker + " (operation " + std::to_string(operations) +
                         ")");
}

FaultyFileSystem::FaultyFileSystem(FileSystem& inner, int failAt, bool persistent)
    : inner_(inner), counter_(std::make_shared<Counter>()) {
  counter_->failAt = failAt;
  counter_->persistent = persistent;
}

bool FaultyFileSystem::IsInjected(const Status& status) {
  return status.message().find(kMarker) != std::string::npos;
}

Status FaultyFileSystem::ReadAt(const std::string& path, std::uint64_t offset,
                                std::size_t length, std::string* bytes) {
  if (Status fault = counter_->Next(path); !fault.ok()) {
    bytes->clear();
    return fault;
  }
  return inner_.ReadAt(path, offset, length, bytes);
}

Status FaultyFileSystem::ReadFile(const std::string& path, std::string* contents) {
  if (Status fault = counter_->Next(path); !fault.ok()) {
    contents->clear();
    return fault;
  }
  return inner_.ReadFile(path, contents);
}

Status FaultyFileSystem::WriteFile(const std::string& path, std::string_view contents) {
  if (Status fault = counter_->Next(path); !fault.ok()) return fault;
  return inner_.WriteFile(path, contents);
}

Status FaultyFileSystem::AppendFile(const std::string& path, std::string_view contents) {
  if (Status fault = counter_->Next(path); !fault.ok()) return fault;
  return inner_.AppendFile(path, contents);
}

Status FaultyFileSystem::OpenForReading(const std::string& path,
                                        std::unique_ptr<InputFile>* file) {
  if (Status fault = counter_->Next(path); !fault.ok()) return fault;
  std::unique_ptr<InputFile> inner;
  if (Status status = inner_.OpenForReading(path, &inner); !status.ok()) return status;
  *file = std::make_unique<FaultyInputFile>(std::move(inner), path, counter_);
  return Status::Ok();
}

Status FaultyFileSystem::OpenForWriting(const std::string& path,
                                        std::unique_ptr<OutputFile>* file) {
  if (Status fault = counter_->Next(path); !fault.ok()) return fault;
  std::unique_ptr<OutputFile> inner;
  if (Status status = inner_.OpenForWriting(path, &inner); !status.ok()) return status;
  *file = std::make_unique<FaultyOutputFile>(std::move(inner), path, counter_);
  return Status::Ok();
}

Status FaultyFileSystem::Remove(const std::string& path) {
  if (Status fault = counter_->Next(path); !fault.ok()) return fault;
  return inner_.Remove(path);
}

Status FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  if (Status fault = counter_->Next(from); !fault.ok()) return fault;
  return inner_.Rename(from, to);
}

Status FaultyFileSystem::MakeDirectory(const std::string& path) {
  if (Status fault = counter_->Next(path); !fault.ok()) return fault;
  return inner_.MakeDirectory(path);
}

Status FaultyFileSystem::RemoveDirectory(const std::string& path) {
  if (Status fault = counter_->Next(path); !fault.ok()) return fault;
  return inner_.RemoveDirectory(path);
}

Status FaultyFileSystem::MakeTemporaryDirectory(std::string* path) {
  if (Status fault = counter_->Next("temporary directory"); !fault.ok()) {
    path->clear();
    return fault;
  }
  return inner_.MakeTemporaryDirectory(path);
}

Status FaultyFileSystem::LockFile(const std::string& path, std::chrono::milliseconds patience,
                                  std::unique_ptr<FileLock>* lock, bool* busy) {
  if (Status fault = counter_->Next(path); !fault.ok()) {
    lock->reset();
    *busy = false;
    return fault;
  }
  return inner_.LockFile(path, patience, lock, busy);
}

Status FaultyFileSystem::Identify(const std::string& path, FileIdentity* identity) {
  if (Status fault = counter_->Next(path); !fault.ok()) {
    *identity = FileIdentity{};
    return fault;
  }
  return inner_.Identify(path, identity);
}

EntryKind FaultyFileSystem::Stat(const std::string& path) {
  if (!counter_->Next(path).ok()) return EntryKind::None;
  return inner_.Stat(path);
}

Status FaultyFileSystem::ListDirectory(const std::string& path,
                                       std::vector<DirectoryEntry>* entries) {
  if (Status fault = counter_->Next(path); !fault.ok()) {
    entries->clear();
    return fault;
  }
  return inner_.ListDirectory(path, entries);
}

}  // namespace kinspan
