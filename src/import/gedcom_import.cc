/*
 * Gives the different ways of handing over a GEDCOM file one reading. Bytes in memory are wrapped
 * as a GedcomFile, pieces from a source are first gathered into one string, and gedcom::Reading
 * then fills the result. ImportGedcom takes the same path with a limit on the records.
 */
#include "import/gedcom_import.h"

#include <string>
#include <string_view>

#include "import/gedcom_lines.h"
#include "import/gedcom_reading.h"

namespace kinspan {

namespace {

// The file's bytes gathered whole. Stops asking for more once a line is
// longer than any the reading accepts (in UTF-16, twice as many bytes).
class TextGatherer {
 public:
  Status Gather(const GedcomSource& source) {
    std::string piece;
    for (;;) {
      if (Status status = source(&piece); !status.ok()) return status;
      if (piece.empty()) break;
      Append(piece);
      // Stopping here still returns Ok: the overlong line is among the gathered bytes, so the
      // reading is what refuses it.
      if (run_ > 2 * kMaxGedcomLineBytes + 8) break;
    }
    return Status::Ok();
  }

  const std::string& bytes() const { return bytes_; }

 private:
  // Only the unfinished last line is measured. After a run of 5, "abc" makes it 8, while "ab\ncd"
  // makes it 2.
  void Append(std::string_view bytes) {
    const std::size_t end = bytes.find_last_of("\r\n");
    run_ = end == std::string_view::npos ? run_ + bytes.size() : bytes.size() - end - 1;
    bytes_.append(bytes);
  }

  std::string bytes_;
  std::size_t run_ = 0;  // bytes since the last line end
};

GedcomReadOptions ImportLimits() {
  GedcomReadOptions options;
  options.maxRecords = kMaxRecordNumber;
  return options;
}

}  // namespace

GedcomImport ReadGedcom(const GedcomFile& file, const GedcomReadOptions& options) {
  GedcomImport result;
  gedcom::Reading(result, options).Run(file);
  return result;
}

GedcomImport ReadGedcom(std::string_view fileBytes, const GedcomReadOptions& options) {
  return ReadGedcom(gedcom::InMemory(fileBytes), options);
}

GedcomImport ReadGedcom(const GedcomSource& source, const GedcomReadOptions& options) {
  TextGatherer gatherer;
  if (Status status = gatherer.Gather(source); !status.ok()) {
    GedcomImport result;
    result.status = status;
    return result;
  }
  // The reading works on a view of the gatherer's string, which lives until this returns.
  return ReadGedcom(gatherer.bytes(), options);
}

GedcomImport ImportGedcom(std::string_view fileBytes) {
  return ReadGedcom(fileBytes, ImportLimits());
}

GedcomImport ImportGedcom(const GedcomSource& source) { return ReadGedcom(source, ImportLimits()); }

}  // namespace kinspan
