/*
 * Converts an import between spelt-out people and marriages, numbered GEDCOM records and the
 * records of a PAF database. LinkFamilies turns ordered lists into chains of links and has to run
 * before ToPafDatabase, which copies links as they stand and replaces texts by name tree nodes.
 * The other ToPafDatabase takes records that are numbered already, and ImportedDatabaseOf goes
 * back from those to texts. Number n sits at index n - 1 in ImportedDatabase and PafDatabase but
 * at index n in GedcomRecords; 0 means no link or no text.
 */
#include "import/imported_database.h"

#include <utility>

#include "import/name_tree.h"

namespace kinspan {
namespace {

// Holds for numbers up to kMaxRecordNumber; a larger one would not survive the cast to 16 bits.
std::int16_t Number(int value) { return static_cast<std::int16_t>(value); }

PlaceNames PlaceNumbers(const NameTree& names, const PlaceLevels& place) {
  PlaceNames numbers{};
  // Empty levels become 0 and keep their position: {"Leeds", "", "", "England"} gives a node, 0, 0
  // and a node.
  for (std::size_t level = 0; level < place.size(); ++level) {
    numbers[level] = names.NumberOf(place[level]);
  }
  return numbers;
}

IndividualRecord ToRecord(const NameTree& names, const ImportedPerson& person) {
  IndividualRecord record;
  // Returning here drops whatever names, events and links the person still carries; the record
  // keeps its defaults apart from the sex.
  if (person.deleted) {
    record.sex = 'D';
    return record;
  }
  // NumberOf also gives 0 for a text the tree lacks, so a text used by a person but left out of
  // database.texts would vanish without an error.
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
  // Pads a short identifier with blanks and cuts a long one; the default of kIdentifierSize zero
  // bytes already has the right length and stays zero.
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
    // With children[0] = {5, 4}, marriage 1 gets firstChild 5, person 5 gets nextSibling 4 and
    // person 4 gets 0.
    database->marriages[m].firstChild = list.empty() ? 0 : list.front();
    for (std::size_t c = 0; c < list.size(); ++c) {
      ImportedPerson& child = database->people[list[c] - 1];
      // A child has one parentsMarriage and one nextSibling, so a child in two lists would have
      // the first family's links overwritten, breaking that chain.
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
    // The last marriage of the chain is not written to, so its next link keeps the 0 it starts
    // with; a chain of one sets firstMarriage alone.
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
      // A marriage holds one next link for each spouse, and the husband's number decides which is
      // meant. For individual 1 with chain {2, 1}, where marriage 2 has husband 3 and wife 1,
      // wifeNextMarriage of marriage 2 becomes 1. This is why husbands and wives must be set
      // first.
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
  // Work goes into a local database that is moved out at the end, so a failure on the way leaves
  // *records empty rather than half filled.
  PafDatabase built;
  // The tree has to be complete before the first ToRecord call, which looks up its numbers.
  if (Status status = BuildNameTree(database.texts, &built.names); !status.ok()) return status;
  if (built.names.nodes.size() > static_cast<std::size_t>(kMaxRecordNumber)) {
    return Status::Failure("more than 32767 distinct names");
  }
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

Status ToPafDatabase(const GedcomRecords& records, PafDatabase* paf) {
  *paf = PafDatabase();
  const auto most = static_cast<std::size_t>(kMaxRecordNumber);
  // Individuals and marriages include the unused entry at index 0, but the name nodes do not;
  // adding 1 to the nodes lets one test serve the three.
  for (auto [count, what] : {std::pair(records.individuals.size(), "individuals"),
                             std::pair(records.marriages.size(), "marriages"),
                             std::pair(records.names.nodes.size() + 1, "texts")}) {
    // A size of 32768 stands for 32767 real records and passes; 32769 fails and is reported as
    // 32768. An empty vector has size 0 and passes, so count - 1 cannot wrap.
    if (count > most + 1) {
      return Status::Failure(std::to_string(count - 1) + " " + what +
                             "; a PAF database holds at most 32767");
    }
  }
  // An empty vector has no entry 0 to skip, and begin() + 1 would be past its end.
  if (!records.individuals.empty()) {
    paf->individuals.assign(records.individuals.begin() + 1, records.individuals.end());
  }
  if (!records.marriages.empty()) {
    paf->marriages.assign(records.marriages.begin() + 1, records.marriages.end());
  }
  paf->names = records.names;
  return Status::Ok();
}

namespace {

std::string TextOf(const NameTree& names, std::int32_t number) {
  // Number 0 gives the empty text, and so does a number beyond the last node, so a stray reference
  // reads as no text.
  if (number < 1 || static_cast<std::size_t>(number) > names.nodes.size()) return {};
  return NodeText(names.nodes[static_cast<std::size_t>(number) - 1]);
}

ImportedEvent EventOf(const NameTree& names, const StoredDate& date, const PlaceNames& place) {
  ImportedEvent event;
  event.date = date;
  for (std::size_t level = 0; level < place.size(); ++level) {
    event.place[level] = TextOf(names, place[level]);
  }
  return event;
}

ImportedPerson PersonOf(const NameTree& names, const IndividualRecord& record) {
  ImportedPerson person;
  // Mirrors the early return in ToRecord: for a deleted record the flag is set and the other
  // fields stay at their defaults.
  if (record.sex == 'D') {
    person.deleted = true;
    return person;
  }
  person.surname = TextOf(names, record.surname);
  person.given = {TextOf(names, record.given1), TextOf(names, record.given2),
                  TextOf(names, record.given3)};
  person.title = TextOf(names, record.title);
  person.sex = record.sex;
  person.birth = EventOf(names, record.birthDate, record.birthPlace);
  person.christening = EventOf(names, record.christeningDate, record.christeningPlace);
  person.death = EventOf(names, record.deathDate, record.deathPlace);
  person.burial = EventOf(names, record.burialDate, record.burialPlace);
  person.identifier = record.identifier;
  person.nextSibling = record.nextSibling;
  person.firstMarriage = record.firstMarriage;
  person.parentsMarriage = record.parentsMarriage;
  return person;
}

}  // namespace

ImportedDatabase ImportedDatabaseOf(const GedcomRecords& records) {
  ImportedDatabase database;
  // Starting at 1 skips the zero entry, so pushing in order puts record rin at people[rin - 1].
  for (std::size_t rin = 1; rin < records.individuals.size(); ++rin) {
    database.people.push_back(PersonOf(records.names, records.individuals[rin]));
  }
  for (std::size_t number = 1; number < records.marriages.size(); ++number) {
    const MarriageRecord& record = records.marriages[number];
    database.marriages.push_back({record.husband, record.wife, record.firstChild,
                                  record.husbandNextMarriage, record.wifeNextMarriage});
  }
  // The map is walked in key order with each key once, which gives texts the sorted, distinct
  // order its declaration promises.
  for (const auto& [text, number] : records.names.numbers) database.texts.push_back(text);
  database.individualCount = records.individualCount;
  return database;
}

}  // namespace kinspan
