#ifndef KINSPAN_HOST_PRINTER_H_
#define KINSPAN_HOST_PRINTER_H_

#include <string>
#include <string_view>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"

namespace kinspan {

// What a printer takes each job as: the raw bytes of a line printer, with
// its own control codes, or one whole PDF document, which the caller draws.
enum class PrinterFormat { Raw, Pdf };

// The printer: each job's bytes as given, no translation. One report is
// one job, from Open to Close.
class Printer {
 public:
  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  virtual ~Printer() = default;
  virtual PrinterFormat format() const { return PrinterFormat::Raw; }
  // For a printer that is a file: the check of each file a job opens or
  // replaces (see FileSystem::OpenChecked). Other printers need none.
  virtual void SetWriteCheck(const WriteCheck& /*check*/) {}
  virtual Status Open() = 0;
  virtual Status Write(std::string_view bytes) = 0;
  virtual Status Close() = 0;
};

// Keeps each job's bytes, for tests.
class MemoryPrinter : public Printer {
 public:
  explicit MemoryPrinter(PrinterFormat format = PrinterFormat::Raw) : format_(format) {}
  PrinterFormat format() const override { return format_; }
  Status Open() override {
    jobs_.emplace_back();
    open_ = true;
    return Status::Ok();
  }
  Status Write(std::string_view bytes) override {
    if (!open_) (void)Open();  // opening memory cannot fail
    jobs_.back().append(bytes);
    return Status::Ok();
  }
  Status Close() override {
    open_ = false;
    return Status::Ok();
  }
  const std::vector<std::string>& jobs() const { return jobs_; }
  bool open() const { return open_; }

 private:
  PrinterFormat format_;
  std::vector<std::string> jobs_;
  bool open_ = false;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_PRINTER_H_
