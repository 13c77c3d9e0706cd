#ifndef KINSPAN_DATABASE_FAMILY_FORM_H_
#define KINSPAN_DATABASE_FAMILY_FORM_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_snapshot.h"
#include "database/records.h"
#include "host/status.h"

namespace kinspan {

// A database in memory: every record decoded once, looked up by number
// with no file, path or copy in between. Immutable once built, so the
// threads of a batch share one.
//
// A look-up answers as the database's files would: a number below 1, a
// record past the end of its file, or a file that was missing gives the
// all-zero record (every link none), and the Try forms say why, naming
// the file.
class FamilyForm {
 public:
  // The records of one kind as a file holds them: record n at [n], the
  // header's place at [0] left all zeros.
  template <typename Record>
  struct Table {
    std::string path;  // the file named in failures
    Status missing;    // not ok when the file was not there
    std::vector<Record> records;
  };

  // The highest record number a source can give: the PAF files number
  // in 16 bits, a form built from tables in 31.
  static constexpr std::int32_t kPafHighestNumber = 32767;
  static constexpr std::int32_t kAnyHighestNumber = 2147483647;

  FamilyForm() = default;
  FamilyForm(Table<IndividualRecord> individuals, Table<MarriageRecord> marriages,
             Table<NameRecord> names, std::int32_t highestNumber = kAnyHighestNumber);

  const IndividualRecord& Individual(std::int32_t rin) const {
    return Holds(individuals_, rin) ? individuals_.records[static_cast<std::size_t>(rin)]
                                    : kNoIndividual;
  }
  const MarriageRecord& Marriage(std::int32_t number) const {
    return Holds(marriages_, number) ? marriages_.records[static_cast<std::size_t>(number)]
                                     : kNoMarriage;
  }
  bool HoldsIndividual(std::int32_t rin) const { return Holds(individuals_, rin); }
  bool HoldsMarriage(std::int32_t number) const { return Holds(marriages_, number); }
  bool HoldsName(std::int32_t number) const { return Holds(names_, number); }
  Status TryIndividual(std::int32_t rin, const IndividualRecord** record) const;
  Status TryMarriage(std::int32_t number, const MarriageRecord** record) const;
  // Why Name(number) is "" for a node the file does not hold; Ok for one
  // it holds.
  Status TryName(std::int32_t number) const;

  // The node's text without the blanks at its end; "" for 0 or a node the
  // file does not hold.
  std::string_view Name(std::int32_t number) const {
    return number >= 1 && static_cast<std::size_t>(number) < nameTexts_.size()
               ? std::string_view(nameTexts_[static_cast<std::size_t>(number)])
               : std::string_view();
  }
  // The number of the node whose text equals `wanted` regardless of letter
  // case (trailing blanks count), walking the tree from node 1 as the
  // file's links lead; 0 when there is none. Of two equal nodes the one
  // nearer the root is found; a link back to a node already met, or out of
  // the file, ends the walk as not found.
  std::int32_t LookUpName(std::string_view wanted) const;

  // The records the files hold past their headers.
  std::int32_t individualsHeld() const { return Held(individuals_); }
  std::int32_t marriagesHeld() const { return Held(marriages_); }
  std::int32_t namesHeld() const { return Held(names_); }
  // The highest RIN or marriage number the source can give (see
  // kPafHighestNumber): a header that counts more is believed only so far.
  std::int32_t highestNumber() const { return highestNumber_; }

 private:
  template <typename Record>
  static bool Holds(const Table<Record>& table, std::int32_t number) {
    return number >= 1 && static_cast<std::size_t>(number) < table.records.size();
  }
  template <typename Record>
  static std::int32_t Held(const Table<Record>& table) {
    return table.records.empty() ? 0 : static_cast<std::int32_t>(table.records.size() - 1);
  }
  template <typename Record>
  static Status Why(const Table<Record>& table, std::int32_t number);

  static const IndividualRecord kNoIndividual;
  static const MarriageRecord kNoMarriage;

  Table<IndividualRecord> individuals_;
  Table<MarriageRecord> marriages_;
  Table<NameRecord> names_;
  std::vector<std::string> nameTexts_;  // [n]: node n's text, trailing blanks removed
  std::vector<std::string> nameKeys_;   // [n]: node n's text upper-cased, as looked up
  std::int32_t highestNumber_ = kAnyHighestNumber;
};

// The records of a file's bytes: record n from byte n x recordSize, as
// many whole records as the bytes hold.
FamilyForm::Table<IndividualRecord> DecodeIndividuals(const std::string& path, std::string_view bytes);
FamilyForm::Table<MarriageRecord> DecodeMarriages(const std::string& path, std::string_view bytes);
FamilyForm::Table<NameRecord> DecodeNames(const std::string& path, std::string_view bytes);

// The form of a snapshot's three files, numbered in 16 bits.
FamilyForm DecodeFamilyForm(const DatabaseSnapshot& snapshot);

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_FAMILY_FORM_H_
