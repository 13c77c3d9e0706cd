/*
 * Writes report bytes to a file that is opened only when the first bytes come. An empty file_
 * means nothing is open, which both classes test before opening or closing.
 */
#include "output/report_destination.h"

namespace kinspan {

Status AppendingFile::Write(std::string_view bytes) {
  if (!file_) {
    if (Status opened = files_.OpenChecked(path_, WriteMode::Append, check_, &file_); !opened.ok()) {
      file_.reset();
      return opened;
    }
  }
  Status written = file_->Write(bytes);
  if (!written.ok()) file_.reset();
  return written;
}

Status AppendingFile::EndReport() {
  if (!file_) return Status::Ok();
  Status closed = file_->Close();
  file_.reset();
  return closed;
}

Status ReplacedFile::Write(std::string_view bytes) {
  // The first failure sticks, so Close never puts a partly written file in place.
  if (!failure_.ok()) return failure_;
  if (!file_) failure_ = files_.OpenReplacing(path_, check_, &file_);
  if (failure_.ok()) failure_ = file_->Write(bytes);
  return failure_;
}

Status ReplacedFile::Close() {
  if (!failure_.ok() || !file_) return failure_;
  failure_ = file_->Close();
  file_.reset();
  return failure_;
}

}  // namespace kinspan
