#ifndef KINSPAN_IMPORT_PAF_FAMILIES_H_
#define KINSPAN_IMPORT_PAF_FAMILIES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/dates.h"
#include "host/file_system.h"
#include "host/status.h"
#include "import/imported_database.h"
#include "import/paf_writer.h"

namespace kinspan {

// A database stated as people and families in link order, as a test or a
// benchmark writes one; BuildPafDatabase decides every link from it.
struct PafPerson {
  std::string surname;
  std::string given1;
  std::string given2;
  std::string given3;
  std::string title;
  char sex = ' ';  // 'M', 'F', 'D' for a deleted record
  std::optional<DateParts> birth;  // none: four zero bytes
  PlaceLevels birthPlace;
  std::optional<DateParts> christening;
  PlaceLevels christeningPlace;
  std::optional<DateParts> death;
  PlaceLevels deathPlace;
  std::optional<DateParts> burial;
  PlaceLevels burialPlace;
  std::string identifier;  // up to 10 characters
};

struct PafMarriage {
  std::int32_t husband = 0;  // RINs; 0 none
  std::int32_t wife = 0;
  std::vector<std::int32_t> children;  // in link order
};

struct PafFamilies {
  std::vector<PafPerson> people;       // [0] is RIN 1
  std::vector<PafMarriage> marriages;  // [0] is marriage 1
};

// The records of the families, linked and numbered by the same code as a
// GEDCOM import's (LinkFamilies, ToPafDatabase): each marriage's children
// in the order given; each person's marriages in the order of the list.
// Fails, leaving *database empty, for a RIN that names no person, a child
// of two marriages, a spouse married to themself, a date field that does
// not fit its bits, a text too long for its field, or more records than
// 16-bit numbers can reach.
Status BuildPafDatabase(const PafFamilies& families, PafDatabase* database);

// BuildPafDatabase, then WritePafDatabase.
Status WritePafFamilies(FileSystem& files, const std::string& directory,
                        const PafFamilies& families);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_PAF_FAMILIES_H_
