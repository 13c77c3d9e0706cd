#include "import/gedcom_family_form.h"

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
  GedcomImport read = ReadGedcom(bytes, options);
  if (!read.status.ok()) return Status::Failure(path + ": " + read.status.message());
  GedcomRecords& records = read.records;
  OpenedGedcom opened;
  opened.individualCount = records.individualRecords();
  opened.marriageCount = records.marriageRecords();
  std::vector<NameRecord> names;
  names.reserve(records.names.nodes.size() + 1);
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
  if (Status status = files.ReadFile(path, &bytes); !status.ok()) return status;
  return LoadGedcomFamilyForm(bytes, path);
}

}  // namespace kinspan
