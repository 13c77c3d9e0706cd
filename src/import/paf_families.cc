#include "import/paf_families.h"

#include "database/records.h"

namespace kinspan {
namespace {

constexpr std::size_t kMaxRecords = 32767;

std::string PersonName(std::size_t rin) { return "person " + std::to_string(rin); }

Status CheckDate(const std::optional<DateParts>& date, std::size_t rin, const char* event) {
  if (!date) return Status::Ok();
  bool fits = date->year >= 0 && date->year <= 4095 && date->month >= 0 &&
              date->month <= kSeeNoteMonth && date->day >= 0 && date->day <= 31;
  if (fits) return Status::Ok();
  return Status::Failure(PersonName(rin) + ": the " + event + " date does not fit a stored date");
}

Status CheckPeople(const PafFamilies& families) {
  if (families.people.size() > kMaxRecords) return Status::Failure("more than 32767 people");
  for (std::size_t i = 0; i < families.people.size(); ++i) {
    const PafPerson& person = families.people[i];
    std::size_t rin = i + 1;
    for (Status status : {CheckDate(person.birth, rin, "birth"),
                          CheckDate(person.christening, rin, "christening"),
                          CheckDate(person.death, rin, "death"),
                          CheckDate(person.burial, rin, "burial")}) {
      if (!status.ok()) return status;
    }
    if (person.identifier.size() > kIdentifierSize) {
      return Status::Failure(PersonName(rin) + ": the identifier is longer than 10 characters");
    }
  }
  return Status::Ok();
}

Status CheckMarriages(const PafFamilies& families) {
  if (families.marriages.size() > kMaxRecords) return Status::Failure("more than 32767 marriages");
  auto people = static_cast<std::int32_t>(families.people.size());
  std::vector<std::size_t> parentsOf(families.people.size() + 1, 0);
  for (std::size_t m = 0; m < families.marriages.size(); ++m) {
    const PafMarriage& marriage = families.marriages[m];
    std::string where = "marriage " + std::to_string(m + 1);
    for (std::int32_t spouse : {marriage.husband, marriage.wife}) {
      if (spouse < 0 || spouse > people) {
        return Status::Failure(where + ": there is no " + PersonName(spouse));
      }
    }
    if (marriage.husband != 0 && marriage.husband == marriage.wife) {
      return Status::Failure(where + ": husband and wife are the same person");
    }
    for (std::int32_t child : marriage.children) {
      if (child < 1 || child > people) {
        return Status::Failure(where + ": there is no " + PersonName(child));
      }
      if (parentsOf[child] != 0) {
        return Status::Failure(where + ": " + PersonName(child) + " is already a child of marriage " +
                               std::to_string(parentsOf[child]));
      }
      parentsOf[child] = m + 1;
    }
  }
  return Status::Ok();
}

std::vector<std::string> AllTexts(const PafFamilies& families) {
  std::vector<std::string> texts;
  for (const PafPerson& p : families.people) {
    texts.insert(texts.end(), {p.surname, p.given1, p.given2, p.given3, p.title});
    for (const PlaceTexts* place :
         {&p.birthPlace, &p.christeningPlace, &p.deathPlace, &p.burialPlace}) {
      texts.insert(texts.end(), place->begin(), place->end());
    }
  }
  return texts;
}

PlaceNames PlaceNumbers(const NameTree& names, const PlaceTexts& place) {
  PlaceNames numbers{};
  for (std::size_t level = 0; level < place.size(); ++level) {
    numbers[level] = names.NumberOf(place[level]);
  }
  return numbers;
}

StoredDate StoreDate(const std::optional<DateParts>& date) {
  return date ? PackDate(*date) : StoredDate{};
}

IndividualRecord IndividualOf(const PafPerson& person, const NameTree& names) {
  IndividualRecord record;
  record.surname = names.NumberOf(person.surname);
  record.given1 = names.NumberOf(person.given1);
  record.given2 = names.NumberOf(person.given2);
  record.given3 = names.NumberOf(person.given3);
  record.title = names.NumberOf(person.title);
  record.sex = person.sex;
  record.birthDate = StoreDate(person.birth);
  record.birthPlace = PlaceNumbers(names, person.birthPlace);
  record.christeningDate = StoreDate(person.christening);
  record.christeningPlace = PlaceNumbers(names, person.christeningPlace);
  record.deathDate = StoreDate(person.death);
  record.deathPlace = PlaceNumbers(names, person.deathPlace);
  record.burialDate = StoreDate(person.burial);
  record.burialPlace = PlaceNumbers(names, person.burialPlace);
  record.identifier = person.identifier;
  record.identifier.resize(kIdentifierSize, ' ');
  return record;
}

// Children of each marriage: firstChild, then nextSibling from child to
// child; each child's parentsMarriage.
void LinkChildren(const PafFamilies& families, PafDatabase* database) {
  for (std::size_t m = 0; m < families.marriages.size(); ++m) {
    const std::vector<std::int32_t>& children = families.marriages[m].children;
    MarriageRecord& marriage = database->marriages[m];
    marriage.firstChild = children.empty() ? 0 : static_cast<std::int16_t>(children.front());
    for (std::size_t c = 0; c < children.size(); ++c) {
      IndividualRecord& child = database->individuals[children[c] - 1];
      child.parentsMarriage = static_cast<std::int16_t>(m + 1);
      child.nextSibling = c + 1 < children.size() ? static_cast<std::int16_t>(children[c + 1]) : 0;
    }
  }
}

// Each person's marriages in list order: firstMarriage, then from each
// marriage to the next through the link of the person's side in it.
void LinkMarriages(const PafFamilies& families, PafDatabase* database) {
  std::vector<std::size_t> lastMarriage(families.people.size() + 1, 0);
  for (std::size_t m = 0; m < families.marriages.size(); ++m) {
    auto number = static_cast<std::int16_t>(m + 1);
    for (std::int32_t spouse : {families.marriages[m].husband, families.marriages[m].wife}) {
      if (spouse == 0) continue;
      std::size_t previous = lastMarriage[spouse];
      if (previous == 0) {
        database->individuals[spouse - 1].firstMarriage = number;
      } else {
        MarriageRecord& before = database->marriages[previous - 1];
        (before.husband == spouse ? before.husbandNextMarriage : before.wifeNextMarriage) = number;
      }
      lastMarriage[spouse] = m + 1;
    }
  }
}

}  // namespace

Status BuildPafDatabase(const PafFamilies& families, PafDatabase* database) {
  *database = PafDatabase();
  for (Status status : {CheckPeople(families), CheckMarriages(families)}) {
    if (!status.ok()) return status;
  }
  PafDatabase built;
  Status status = BuildNameTree(AllTexts(families), &built.names);
  if (!status.ok()) return status;
  for (const PafPerson& person : families.people) {
    built.individuals.push_back(IndividualOf(person, built.names));
  }
  for (const PafMarriage& marriage : families.marriages) {
    MarriageRecord record;
    record.husband = static_cast<std::int16_t>(marriage.husband);
    record.wife = static_cast<std::int16_t>(marriage.wife);
    built.marriages.push_back(record);
  }
  LinkChildren(families, &built);
  LinkMarriages(families, &built);
  *database = std::move(built);
  return Status::Ok();
}

Status WritePafFamilies(FileSystem& files, const std::string& directory,
                        const PafFamilies& families) {
  PafDatabase database;
  Status status = BuildPafDatabase(families, &database);
  if (!status.ok()) return status;
  return WritePafDatabase(files, directory, database);
}

}  // namespace kinspan
