#include "host/file_system.h"

namespace kinspan {

namespace {

Status Check(FileSystem& files, const std::string& path, const WriteCheck& check) {
  if (!check) return Status::Ok();
  FileIdentity identity;
  if (Status status = files.Identify(path, &identity); !status.ok()) return status;
  return check(identity);
}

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

}  // namespace kinspan
