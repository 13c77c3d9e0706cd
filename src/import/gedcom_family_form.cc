/*
 * Turns a GEDCOM file into a FamilyForm with its counts and warnings. The overload that takes a
 * GedcomFile does the work: it runs ReadGedcom, then moves the records into the form's tables. The
 * other two entries only build a GedcomFile, one over bytes in memory, the other over a path that
 * has first passed its checks. Their readers hold views and references, so the bytes, file system
 * and path must last until the call returns.
 */
#include "import/gedcom_family_form.h"

#include <algorithm>
#include <utility>

#include "import/charsets.h"
#include "import/gedcom_lines.h"

namespace kinspan {

namespace {

// Enough of a file to see its first line.
constexpr std::size_t kHeadBytes = 4096;

template <typename Record>
FamilyForm::Table<Record> TableOf(const std::string& path, std::vector<Record> records) {
  FamilyForm::Table<Record> table;
  table.path = path;
  table.records = std::move(records);
  return table;
}

bool BeginsWithHeadRecord(std::string_view head) {
  if (std::optional<std::string> utf8 = Utf16ToUtf8(head)) return BeginsWithHead(*utf8);
  return BeginsWithHead(head);
}

}  // namespace

Result<OpenedGedcom> LoadGedcomFamilyForm(std::string_view bytes, const std::string& path,
                                          const GedcomReadOptions& options) {
  GedcomFile file;
  file.size = bytes.size();
  // The range points into `bytes` itself, so the buffer stays unused. The offset is clamped
  // because substr throws on a start past the end: of 10 bytes, offset 12 gives nothing and offset
  // 8 with length 5 gives the last 2.
  file.read = [bytes](std::uint64_t offset, std::size_t length, std::string*,
                      std::string_view* range) {
    *range = bytes.substr(std::min<std::uint64_t>(offset, bytes.size()), length);
    return Status::Ok();
  };
  return LoadGedcomFamilyForm(file, path, options);
}

Result<OpenedGedcom> LoadGedcomFamilyForm(const GedcomFile& file, const std::string& path,
                                          const GedcomReadOptions& options) {
  GedcomImport read = ReadGedcom(file, options);
  if (!read.status.ok()) return Status::Failure(path + ": " + read.status.message());
  GedcomRecords& records = read.records;
  OpenedGedcom opened;
  // The counts are asked for before the tables below move the records away.
  opened.individualCount = records.individualRecords();
  opened.marriageCount = records.marriageRecords();
  std::vector<NameRecord> names;
  names.reserve(records.names.nodes.size() + 1);
  // The pool's nodes have no header slot but the table does, so this blank entry puts the pool's
  // first node at index 1.
  names.emplace_back();  // the header's place
  names.insert(names.end(), records.names.nodes.begin(), records.names.nodes.end());
  opened.form = std::make_shared<const FamilyForm>(
      TableOf(path, std::move(records.individuals)), TableOf(path, std::move(records.marriages)),
      TableOf(path, std::move(names)));
  opened.warnings = std::move(read.warnings);
  return opened;
}

Result<OpenedGedcom> OpenGedcomFile(FileSystem& files, const std::string& path) {
  if (files.Stat(path) != EntryKind::File) return Status::Failure(path + " is not a file");
  std::string bytes;
  if (Status status = files.ReadAt(path, 0, kHeadBytes, &bytes); !status.ok()) return status;
  if (!BeginsWithHeadRecord(bytes)) {
    return Status::Failure(path + " is not a GEDCOM file: it does not begin with a HEAD record");
  }
  FileIdentity identity;
  if (Status status = files.Identify(path, &identity); !status.ok()) return status;
  std::string past;
  // Asks for one byte at the offset equal to the size: a file of 500 bytes must read without
  // failure there and give nothing.
  if (!files.ReadAt(path, identity.size, 1, &past).ok() || !past.empty()) {
    return Status::Failure(path + " is not a regular file");  // a device reads on past its size
  }
  GedcomFile file;
  file.size = identity.size;
  file.read = [&files, &path](std::uint64_t offset, std::size_t length, std::string* buffer,
                              std::string_view* range) {
    // The view is taken after the read, since filling the buffer may move its storage. It holds
    // until the buffer changes, and on failure the status is what counts.
    Status status = files.ReadAt(path, offset, length, buffer);
    *range = *buffer;
    return status;
  };
  return LoadGedcomFamilyForm(file, path);
}

}  // namespace kinspan
