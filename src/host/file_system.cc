/*
 * Builds the checked and the replacing operations of the base class out of its virtual ones, so
 * that an implementation gets them without code of its own. The caller's check is asked about the
 * path before anything there is emptied or replaced. For a replacement the bytes first collect
 * under a second name, and only Close asks the check and renames. The object handed out keeps a
 * reference to the file system, which must outlive it.
 */
#include "host/file_system.h"

namespace kinspan {

namespace {

// An empty check returns before Identify is called, so a path that cannot be looked at fails here
// only when there is a check to ask.
Status Check(FileSystem& files, const std::string& path, const WriteCheck& check) {
  if (!check) return Status::Ok();
  FileIdentity identity;
  if (Status status = files.Identify(path, &identity); !status.ok()) return status;
  return check(identity);
}

// The failure of an operation on `aside` told of `path`, for which it was made.
Status OfPath(Status status, const std::string& aside, const std::string& path) {
  // Only a message that starts with the aside name is rewritten: "R.TXT.~1: Is a directory"
  // becomes "R.TXT: Is a directory".
  if (status.ok() || status.message().rfind(aside, 0) != 0) return status;
  return Status::Failure(path + status.message().substr(aside.size()));
}

// A new file beside `path`, made through the file system's own
// operations, renamed onto the path at Close; removed when dropped.
class AsideReplacement : public OutputFile {
 public:
  AsideReplacement(FileSystem& files, std::string path, std::string aside, WriteCheck check,
                   std::unique_ptr<OutputFile> file)
      : files_(files),
        path_(std::move(path)),
        aside_(std::move(aside)),
        check_(std::move(check)),
        file_(std::move(file)) {}
  ~AsideReplacement() override {
    // Close has already renamed or removed the aside file when file_ is null.
    if (!file_) return;
    file_.reset();
    (void)files_.Remove(aside_);
  }

  Status Write(std::string_view bytes) override {
    if (!file_) return Status::Failure(path_ + ": file is closed");
    return OfPath(file_->Write(bytes), aside_, path_);
  }
  Status Close() override {
    if (!file_) return Status::Failure(path_ + ": file is closed");
    Status status = OfPath(file_->Close(), aside_, path_);
    // Dropped even when closing failed, so that a later Write or Close is refused and the
    // destructor does nothing more.
    file_.reset();
    // Asked about the path, not the aside file, and as late as possible: the entry may have
    // changed since the file was opened.
    if (status.ok()) status = Check(files_, path_, check_);
    if (status.ok()) status = OfPath(files_.Rename(aside_, path_), aside_, path_);
    if (!status.ok()) (void)files_.Remove(aside_);
    return status;
  }

 private:
  FileSystem& files_;
  std::string path_;
  std::string aside_;
  WriteCheck check_;
  std::unique_ptr<OutputFile> file_;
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
  // A directory cannot be replaced by a file, so the plain open gets to report it before a file is
  // made beside it.
  if (Stat(path) == EntryKind::Directory) return OpenChecked(path, WriteMode::Empty, check, file);
  std::string aside;
  // The first round has no name to look up and forms ".~1"; if that is taken, n is 2 and ".~2" is
  // tried, until a name is free.
  for (int n = 1; aside.empty() || Stat(aside) != EntryKind::None; ++n) {
    aside = path + ".~" + std::to_string(n);
  }
  std::unique_ptr<OutputFile> written;
  // The caller's *file is set only after this open has succeeded.
  if (Status opened = OpenForWriting(aside, &written); !opened.ok()) {
    return OfPath(opened, aside, path);
  }
  *file = std::make_unique<AsideReplacement>(*this, path, aside, check, std::move(written));
  return Status::Ok();
}

}  // namespace kinspan
