#include "host/file_system.h"

namespace kinspan {

namespace {

Status Check(FileSystem& files, const std::string& path, const WriteCheck& check) {
  if (!check) return Status::Ok();
  FileIdentity identity;
  if (Status status = files.Identify(path, &identity); !status.ok()) return status;
  return check(identity);
}

// Keeps its bytes until Close, which gives them to ReplaceChecked.
class KeptReplacement : public OutputFile {
 public:
  KeptReplacement(FileSystem& files, std::string path, WriteCheck check)
      : files_(files), path_(std::move(path)), check_(std::move(check)) {}
  Status Write(std::string_view bytes) override {
    if (closed_) return Status::Failure(path_ + ": file is closed");
    bytes_.append(bytes);
    return Status::Ok();
  }
  Status Close() override {
    if (closed_) return Status::Failure(path_ + ": file is closed");
    closed_ = true;
    return files_.ReplaceChecked(path_, bytes_, check_);
  }

 private:
  FileSystem& files_;
  std::string path_;
  WriteCheck check_;
  std::string bytes_;
  bool closed_ = false;
};

}  // namespace

Status FileSystem::OpenChecked(const std::string& path, WriteMode mode, const WriteCheck& check,
                               std::unique_ptr<OutputFile>* file) {
  if (Status refused = Check(*this, path, check); !refused.ok()) return refused;
  return mode == WriteMode::Append ? OpenForAppending(path, file) : OpenForWriting(path, file);
}

Status FileSystem::ReplaceChecked(const std::string& path, std::string_view contents,
                                  const WriteCheck& check) {
  if (Status refused = Check(*this, path, check); !refused.ok()) return refused;
  return WriteFile(path, contents);
}

Status FileSystem::OpenReplacing(const std::string& path, const WriteCheck& check,
                                 std::unique_ptr<OutputFile>* file) {
  *file = std::make_unique<KeptReplacement>(*this, path, check);
  return Status::Ok();
}

}  // namespace kinspan
