/*
 * Turns the bytes of a snapshot's three files into tables of decoded records and answers look-ups
 * from them without going back to the files. DecodeFamilyForm runs one decoder per file, each
 * built on DecodeTable, and hands the tables to the constructor, which derives the name texts and
 * search keys once. From then on the look-ups only read: the Try forms pair a record with the
 * reason from Why, and LookUpName walks the name tree over the prepared keys.
 */
#include "database/family_form.h"

#include "database/readers.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

template <typename Record, void (*Decode)(std::string_view, Record*)>
FamilyForm::Table<Record> DecodeTable(const std::string& path, std::string_view bytes,
                                      std::size_t recordSize) {
  FamilyForm::Table<Record> table;
  table.path = path;
  // The division drops a partial record at the end: with 10-byte records, 35 bytes give 3 places,
  // and records 1 and 2 are decoded from bytes 10 to 29.
  const std::size_t count = bytes.size() / recordSize;
  // Record 0 is the header: its place stays all zeros.
  table.records.resize(count);
  for (std::size_t n = 1; n < count; ++n) {
    Decode(bytes.substr(n * recordSize, recordSize), &table.records[n]);
  }
  return table;
}

// Adapts a decoder that returns its record to the pointer-filling shape DecodeTable takes.
template <typename Record, Record (*Decode)(std::string_view)>
void DecodeInto(std::string_view bytes, Record* record) {
  *record = Decode(bytes);
}

}  // namespace

const IndividualRecord FamilyForm::kNoIndividual{};
const MarriageRecord FamilyForm::kNoMarriage{};

FamilyForm::Table<IndividualRecord> DecodeIndividuals(const std::string& path, std::string_view bytes) {
  return DecodeTable<IndividualRecord, DecodeIndividual>(path, bytes, kIndividualRecordSize);
}

FamilyForm::Table<MarriageRecord> DecodeMarriages(const std::string& path, std::string_view bytes) {
  return DecodeTable<MarriageRecord, DecodeInto<MarriageRecord, DecodeMarriage>>(
      path, bytes, kMarriageRecordSize);
}

FamilyForm::Table<NameRecord> DecodeNames(const std::string& path, std::string_view bytes) {
  return DecodeTable<NameRecord, DecodeInto<NameRecord, DecodeName>>(path, bytes, kNameRecordSize);
}

FamilyForm DecodeFamilyForm(const DatabaseSnapshot& snapshot) {
  auto table = [&](const char* name, auto decode) {
    const DatabaseSnapshot::File* file = snapshot.Find(snapshot.directory() + name);
    auto decoded = decode(file->path, file->bytes);
    // The decoders set only the path and the records, so the file's status is added here for Why
    // to report.
    decoded.missing = file->missing;
    return decoded;
  };
  return FamilyForm(table(kIndividualFile, DecodeIndividuals),
                    table(kMarriageFile, DecodeMarriages), table(kNameFile, DecodeNames),
                    FamilyForm::kPafHighestNumber);
}

FamilyForm::FamilyForm(Table<IndividualRecord> individuals, Table<MarriageRecord> marriages,
                       Table<NameRecord> names, std::int32_t highestNumber)
    : individuals_(std::move(individuals)),
      marriages_(std::move(marriages)),
      names_(std::move(names)),
      highestNumber_(highestNumber) {
  nameTexts_.reserve(names_.records.size());
  nameKeys_.reserve(names_.records.size());
  // Record 0 is included so that both vectors keep the indexes of names_.records; LookUpName
  // checks a number against the records alone before it indexes the keys.
  for (const NameRecord& node : names_.records) {
    const std::string text = NodeText(node);
    nameTexts_.emplace_back(TrimTrailingBlanks(text));
    // The key is made from the untrimmed text, which is why trailing blanks count in a look-up
    // though Name drops them.
    nameKeys_.push_back(UpperCase(text));
  }
}

template <typename Record>
Status FamilyForm::Why(const Table<Record>& table, std::int32_t number) {
  // The order decides the reason given: a bad number is reported even when the file is missing, as
  // in ReadItem, and a missing file is not reported as a record past its end.
  if (number < 1) return Status::Failure(table.path + ": no record " + std::to_string(number));
  if (!table.missing.ok()) return table.missing;
  if (!Holds(table, number)) {
    return Status::Failure(table.path + ": record " + std::to_string(number) +
                           " is past the end of the file");
  }
  return Status::Ok();
}

Status FamilyForm::TryIndividual(std::int32_t rin, const IndividualRecord** record) const {
  *record = &Individual(rin);
  return Why(individuals_, rin);
}

Status FamilyForm::TryMarriage(std::int32_t number, const MarriageRecord** record) const {
  *record = &Marriage(number);
  return Why(marriages_, number);
}

Status FamilyForm::TryName(std::int32_t number) const { return Why(names_, number); }

std::int32_t FamilyForm::LookUpName(std::string_view wanted) const {
  const std::string key = UpperCase(wanted);
  std::vector<bool> visited(names_.records.size(), false);
  std::int32_t node = 1;
  // Holds must come first, as it guards the index into visited. If node 1 leads right to 2 and 2
  // leads left to 1, the walk stops on its return to 1.
  while (Holds(names_, node) && !visited[static_cast<std::size_t>(node)]) {
    const auto at = static_cast<std::size_t>(node);
    visited[at] = true;
    // std::string compares as unsigned bytes, a beginning sorting first.
    if (key == nameKeys_[at]) return node;
    node = key < nameKeys_[at] ? names_.records[at].left : names_.records[at].right;
  }
  return 0;
}

}  // namespace kinspan
