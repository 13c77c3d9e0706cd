#ifndef KINSPAN_IMPORT_PAF_FAMILIES_H_
#define KINSPAN_IMPORT_PAF_FAMILIES_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/dates.h"
#include "host/file_system.h"
#include "host/status.h"
#include "import/paf_writer.h"

namespace kinspan {

// A database stated as people and families; BuildPafDatabase decides the
// name numbers and every link from it.

using PlaceTexts = std::array<std::string, 4>;  // place levels 1 to 4

struct PafPerson {
  std::string surname;
  std::string given1;
  std::string given2;
  std::string given3;
  std::string title;
  char sex = ' ';  // 'M', 'F', 'D' for a deleted record
  std::optional<DateParts> birth;  // none: four zero bytes
  PlaceTexts birthPlace;
  std::optional<DateParts> christening;
  PlaceTexts christeningPlace;
  std::optional<DateParts> death;
  PlaceTexts deathPlace;
  std::optional<DateParts> burial;
  PlaceTexts burialPlace;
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

// The records of the families: every text in the name tree; each
// marriage's children chained from firstChild through nextSibling, each
// child's parentsMarriage set; each person's marriages, in the order of
// the list, chained from firstMarriage through husbandNextMarriage or
// wifeNextMarriage. Fails, writing nothing, for a RIN that names no
// person, a child of two marriages, a spouse married to themself, a date
// field that does not fit its bits, a text too long for its field, or
// more records than 16-bit numbers can reach.
Status BuildPafDatabase(const PafFamilies& families, PafDatabase* database);

// BuildPafDatabase, then WritePafDatabase.
Status WritePafFamilies(FileSystem& files, const std::string& directory,
                        const PafFamilies& families);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_PAF_FAMILIES_H_
