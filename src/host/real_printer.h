#ifndef KINSPAN_HOST_REAL_PRINTER_H_
#define KINSPAN_HOST_REAL_PRINTER_H_

#include <string>

#include "host/print_command.h"
#include "host/printer.h"

namespace kinspan {

// The default when KINSPAN_PRINTER is unset: each job as a PDF to the
// system's print spooler, which every CUPS printer, driverless ones
// included, can print.
inline constexpr char kDefaultPrinter[] = "pdf|lp";

// Where a destination text sends each job, and in which form:
//   "pdf|command"  a PDF piped into the command (run by /bin/sh);
//   "|command"     the raw bytes piped into the command;
//   "name.pdf"     a PDF file: the run's first job is that file, the next
//                  ones name-2.pdf, name-3.pdf, ...; each replaces a file
//                  of its name (the suffix in any case); ".pdf" with no
//                  name before it is refused when a job opens;
//   anything else  a device or file path that each job's raw bytes are
//                  appended to.
struct PrinterDestination {
  PrinterFormat format = PrinterFormat::Raw;
  bool command = false;
  std::string target;  // the command, or the path
};
PrinterDestination ParsePrinterDestination(const std::string& destination);

// The file of a run's `job`th PDF (1 the first) for a path ending ".pdf".
std::string PdfJobPath(const std::string& path, int job);

// The printer a destination text names (see PrinterDestination). A PDF
// file is written under a temporary name and renamed when its job closes
// well, so a failed job leaves no half-written document behind. A command
// runs as PrintCommand says: a job it did not take whole fails.
class RealPrinter : public Printer {
 public:
  explicit RealPrinter(std::string destination);
  ~RealPrinter() override;
  RealPrinter(const RealPrinter&) = delete;
  RealPrinter& operator=(const RealPrinter&) = delete;

  PrinterFormat format() const override { return destination_.format; }
  // A raw job's file is checked once open, before its first byte; a PDF
  // file, the entry it replaces, just before the rename.
  void SetWriteCheck(const WriteCheck& check) override { check_ = check; }
  Status Open() override;
  Status Write(std::string_view bytes) override;
  Status Close() override;

 private:
  bool IsPdfFile() const {
    return destination_.format == PrinterFormat::Pdf && !destination_.command;
  }
  // The destination as messages name it: the PDF file of the job, or the
  // text as given.
  const std::string& Where() const { return IsPdfFile() ? jobPath_ : text_; }
  bool JobOpen() const { return fd_ >= 0 || command_.running(); }
  // Ends the open job without a word: a raw job as Close does, a PDF file
  // removed.
  void GiveUpJob();
  Status OpenRawFile();
  Status OpenPdfFile();
  // Puts the closed PDF file in place, or removes it after a failure.
  Status FinishPdfFile(Status status);

  std::string text_;  // as given, for messages
  PrinterDestination destination_;
  WriteCheck check_;
  int fd_ = -1;           // the open file or device
  PrintCommand command_;  // the running command, for a pipe
  Status failure_;        // the first write error of the job
  int pdfFiles_ = 0;      // PDF files this run has put in place
  std::string jobPath_;   // the PDF file of the open job
  std::string partPath_;  // where it is written until it closes
};

// KINSPAN_PRINTER, or the default.
std::string PrinterFromEnvironment();

}  // namespace kinspan

#endif  // KINSPAN_HOST_REAL_PRINTER_H_
