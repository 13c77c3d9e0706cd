#include "import/imported_database.h"

#include <utility>

#include "import/name_tree.h"

namespace kinspan {
namespace {

std::int16_t Number(int value) { return static_cast<std::int16_t>(value); }

PlaceNames PlaceNumbers(const NameTree& names, const PlaceLevels& place) {
  PlaceNames numbers{};
  for (std::size_t level = 0; level < place.size(); ++level) {
    numbers[level] = names.NumberOf(place[level]);
  }
  return numbers;
}

IndividualRecord ToRecord(const NameTree& names, const ImportedPerson& person) {
  IndividualRecord record;
  if (person.deleted) {
    record.sex = 'D';
    return record;
  }
  record.surname = names.NumberOf(person.surname);
  record.given1 = names.NumberOf(person.given[0]);
  record.given2 = names.NumberOf(person.given[1]);
  record.given3 = names.NumberOf(person.given[2]);
  record.title = names.NumberOf(person.title);
  record.sex = person.sex;
  record.birthDate = person.birth.date;
  record.birthPlace = PlaceNumbers(names, person.birth.place);
  record.christeningDate = person.christening.date;
  record.christeningPlace = PlaceNumbers(names, person.christening.place);
  record.deathDate = person.death.date;
  record.deathPlace = PlaceNumbers(names, person.death.place);
  record.burialDate = person.burial.date;
  record.burialPlace = PlaceNumbers(names, person.burial.place);
  record.nextSibling = Number(person.nextSibling);
  record.firstMarriage = Number(person.firstMarriage);
  record.parentsMarriage = Number(person.parentsMarriage);
  record.identifier = person.identifier;
  record.identifier.resize(kIdentifierSize, ' ');
  return record;
}

MarriageRecord ToRecord(const ImportedMarriage& marriage) {
  MarriageRecord record;
  record.husband = Number(marriage.husband);
  record.wife = Number(marriage.wife);
  record.firstChild = Number(marriage.firstChild);
  record.husbandNextMarriage = Number(marriage.husbandNextMarriage);
  record.wifeNextMarriage = Number(marriage.wifeNextMarriage);
  return record;
}

void LinkChildren(const std::vector<std::vector<int>>& children, ImportedDatabase* database) {
  for (std::size_t m = 0; m < children.size(); ++m) {
    const std::vector<int>& list = children[m];
    database->marriages[m].firstChild = list.empty() ? 0 : list.front();
    for (std::size_t c = 0; c < list.size(); ++c) {
      ImportedPerson& child = database->people[list[c] - 1];
      child.parentsMarriage = static_cast<int>(m) + 1;
      child.nextSibling = c + 1 < list.size() ? list[c + 1] : 0;
    }
  }
}

void LinkMarriages(const std::vector<std::vector<int>>& marriagesOf, ImportedDatabase* database) {
  for (std::size_t i = 0; i < marriagesOf.size(); ++i) {
    const std::vector<int>& chain = marriagesOf[i];
    if (chain.empty()) continue;
    const int rin = static_cast<int>(i) + 1;
    database->people[i].firstMarriage = chain.front();
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
      ImportedMarriage& marriage = database->marriages[chain[k] - 1];
      (marriage.husband == rin ? marriage.husbandNextMarriage : marriage.wifeNextMarriage) =
          chain[k + 1];
    }
  }
}

}  // namespace

void LinkFamilies(const FamilyLists& lists, ImportedDatabase* database) {
  LinkChildren(lists.children, database);
  LinkMarriages(lists.marriagesOf, database);
}

Status ToPafDatabase(const ImportedDatabase& database, PafDatabase* records) {
  *records = PafDatabase();
  PafDatabase built;
  if (Status status = BuildNameTree(database.texts, &built.names); !status.ok()) return status;
  built.individuals.reserve(database.people.size());
  for (const ImportedPerson& person : database.people) {
    built.individuals.push_back(ToRecord(built.names, person));
  }
  built.marriages.reserve(database.marriages.size());
  for (const ImportedMarriage& marriage : database.marriages) {
    built.marriages.push_back(ToRecord(marriage));
  }
  *records = std::move(built);
  return Status::Ok();
}

}  // namespace kinspan
