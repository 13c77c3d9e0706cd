#ifndef KINSPAN_IMPORT_IMPORTED_DATABASE_H_
#define KINSPAN_IMPORT_IMPORTED_DATABASE_H_

#include <array>
#include <string>
#include <vector>

#include "database/records.h"
#include "host/status.h"
#include "import/paf_writer.h"

namespace kinspan {

// Numbers of individuals, marriages and texts all run from 1 to this.
inline constexpr int kMaxRecordNumber = 32767;

using PlaceLevels = std::array<std::string, 4>;  // place levels 1 to 4

struct ImportedEvent {
  StoredDate date{};  // four zero bytes: no date
  PlaceLevels place;
};

// One individual as the database will hold it: texts in CP437, at most
// 17 bytes each; links as RINs and marriage numbers, 0 for none.
struct ImportedPerson {
  bool deleted = false;  // a RIN no record took: stored as sex 'D' and zeros
  std::string surname;
  std::array<std::string, 3> given;
  std::string title;
  char sex = ' ';  // 'M', 'F', 'D' for a deleted record, else neither
  ImportedEvent birth;
  ImportedEvent christening;
  ImportedEvent death;
  ImportedEvent burial;
  // Stored as it stands, a shorter one padded with blanks; a GEDCOM import
  // leaves it zero.
  std::string identifier = std::string(kIdentifierSize, '\0');
  int nextSibling = 0;
  int firstMarriage = 0;
  int parentsMarriage = 0;
};

struct ImportedMarriage {
  int husband = 0;
  int wife = 0;
  int firstChild = 0;
  int husbandNextMarriage = 0;
  int wifeNextMarriage = 0;
};

// A database with every record and link decided, its texts not yet
// numbered. Both the GEDCOM import and the tests' families become one
// before they become records.
struct ImportedDatabase {
  std::vector<ImportedPerson> people;       // people[rin - 1]
  std::vector<ImportedMarriage> marriages;  // marriages[number - 1]
  std::vector<std::string> texts;           // the distinct texts, sorted
  int individualCount = 0;                  // INDI records taken (no deleted ones)
};

// The lists the links are made from, each in link order.
struct FamilyLists {
  // children[number - 1]: the children of marriage `number`. A child is
  // in one list at most.
  std::vector<std::vector<int>> children;
  // marriagesOf[rin - 1]: the marriages the individual is husband or wife
  // in.
  std::vector<std::vector<int>> marriagesOf;
};

// Sets every link of the database from the lists, whose numbers must name
// its records: each marriage's firstChild and, child to child, nextSibling
// (0 after the last); each child's parentsMarriage; each individual's
// firstMarriage and, marriage to marriage, the next-marriage link of the
// individual's side in each. Husbands and wives must be set before.
void LinkFamilies(const FamilyLists& lists, ImportedDatabase* database);

// The records of the database, its texts numbered in the name tree. Fails,
// leaving *records empty, for a text the tree cannot hold or more texts
// than the PAF files' 32,767 nodes.
Status ToPafDatabase(const ImportedDatabase& database, PafDatabase* records);

// A database read from a GEDCOM file, every number 32-bit: the records as
// the family form holds them.
struct GedcomRecords {
  std::vector<IndividualRecord> individuals;  // [rin]; [0] all zeros
  std::vector<MarriageRecord> marriages;      // [number]; [0] all zeros
  NameTree names;
  std::int32_t individualCount = 0;  // INDI records read: the RINs not deleted

  // The counts an imported database's headers hold: the records of
  // INDIV2.DAT (deleted ones included) and of MARR2.DAT.
  std::int32_t individualRecords() const { return Held(individuals); }
  std::int32_t marriageRecords() const { return Held(marriages); }

 private:
  template <typename Record>
  static std::int32_t Held(const std::vector<Record>& records) {
    return records.empty() ? 0 : static_cast<std::int32_t>(records.size() - 1);
  }
};

// The records narrowed to the PAF files' 16 bits. Fails, leaving *paf
// empty, for more than 32,767 individuals, marriages or texts.
Status ToPafDatabase(const GedcomRecords& records, PafDatabase* paf);

// The records with their texts and links spelt out again, as the tests
// compare them.
ImportedDatabase ImportedDatabaseOf(const GedcomRecords& records);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_IMPORTED_DATABASE_H_
