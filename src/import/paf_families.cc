/*
 * Turns a database stated as plain people and marriages into linked, numbered records, and can
 * write them to files. BuildPafDatabase runs both checks first, then DatabaseOf converts the
 * statement to the import's form, LinkFamilies sets the links from the lists made by ListsOf, and
 * ToPafDatabase makes the final records. The checks have to come first, because ListsOf indexes
 * people by spouse number without testing the range. People and marriages are numbered from 1 but
 * sit in vectors from 0, so a conversion by one recurs throughout.
 */
#include "import/paf_families.h"

#include <set>

#include "database/records.h"

namespace kinspan {
namespace {

constexpr std::size_t kMaxRecords = kMaxRecordNumber;

std::string PersonName(std::size_t rin) { return "person " + std::to_string(rin); }

// A date that is not given passes. Zero is accepted for year, month and day alike, and the day is
// not compared with the month, so 31 February passes while day 45 does not. The year limit of 4095
// is the largest number twelve bits hold.
Status CheckDate(const std::optional<DateParts>& date, std::size_t rin, const char* event) {
  if (!date) return Status::Ok();
  bool fits = date->year >= 0 && date->year <= 4095 && date->month >= 0 &&
              date->month <= kSeeNoteMonth && date->day >= 0 && date->day <= 31;
  if (fits) return Status::Ok();
  return Status::Failure(PersonName(rin) + ": the " + event + " date does not fit a stored date");
}

// Stops at the first person with a fault, so the message names the lowest RIN. Name and place
// lengths are not tested here.
Status CheckPeople(const PafFamilies& families) {
  if (families.people.size() > kMaxRecords) return Status::Failure("more than 32767 people");
  for (std::size_t i = 0; i < families.people.size(); ++i) {
    const PafPerson& person = families.people[i];
    std::size_t rin = i + 1;
    // The four checks have all run by the time the loop starts; their order decides only which
    // message is returned when several dates are wrong.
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
  // Indexed by RIN itself, hence the extra element. It holds the number of the marriage that
  // claimed the child, 0 while none has. If marriage 1 lists child 6 and marriage 2 lists it
  // again, the second finds 1 there and is refused; a child repeated within one marriage is caught
  // the same way.
  std::vector<std::size_t> parentsOf(families.people.size() + 1, 0);
  for (std::size_t m = 0; m < families.marriages.size(); ++m) {
    const PafMarriage& marriage = families.marriages[m];
    std::string where = "marriage " + std::to_string(m + 1);
    // 0 passes as no spouse, whereas a child must be at least 1.
    for (std::int32_t spouse : {marriage.husband, marriage.wife}) {
      if (spouse < 0 || spouse > people) {
        return Status::Failure(where + ": there is no " + PersonName(spouse));
      }
    }
    // Without the test for 0, a marriage with neither spouse given would count as one person
    // married to themself.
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

// The set makes the texts distinct and sorted. The empty text is dropped because an empty field
// needs no name of its own.
std::vector<std::string> AllTexts(const PafFamilies& families) {
  std::set<std::string> texts;
  for (const PafPerson& p : families.people) {
    texts.insert({p.surname, p.given1, p.given2, p.given3, p.title});
    for (const PlaceLevels* place :
         {&p.birthPlace, &p.christeningPlace, &p.deathPlace, &p.burialPlace}) {
      texts.insert(place->begin(), place->end());
    }
  }
  texts.erase("");
  return {texts.begin(), texts.end()};
}

ImportedEvent EventOf(const std::optional<DateParts>& date, const PlaceLevels& place) {
  return {date ? PackDate(*date) : StoredDate{}, place};
}

ImportedPerson PersonOf(const PafPerson& stated) {
  ImportedPerson person;
  person.surname = stated.surname;
  person.given = {stated.given1, stated.given2, stated.given3};
  person.title = stated.title;
  person.sex = stated.sex;
  person.birth = EventOf(stated.birth, stated.birthPlace);
  person.christening = EventOf(stated.christening, stated.christeningPlace);
  person.death = EventOf(stated.death, stated.deathPlace);
  person.burial = EventOf(stated.burial, stated.burialPlace);
  person.identifier = stated.identifier;
  return person;
}

// The children of each marriage as stated, and each person's marriages in
// the order of the marriage list.
FamilyLists ListsOf(const PafFamilies& families) {
  FamilyLists lists;
  lists.marriagesOf.resize(families.people.size());
  for (std::size_t m = 0; m < families.marriages.size(); ++m) {
    const PafMarriage& marriage = families.marriages[m];
    lists.children.push_back(marriage.children);
    for (std::int32_t spouse : {marriage.husband, marriage.wife}) {
      // Marriages are walked in ascending order, so each person's list ascends too: a husband in
      // marriages 1 and 3 gets {1, 3}.
      if (spouse != 0) lists.marriagesOf[spouse - 1].push_back(static_cast<int>(m) + 1);
    }
  }
  return lists;
}

ImportedDatabase DatabaseOf(const PafFamilies& families) {
  ImportedDatabase database;
  for (const PafPerson& person : families.people) database.people.push_back(PersonOf(person));
  // Only the spouses are copied here; the children reach the database through the lists handed to
  // LinkFamilies.
  for (const PafMarriage& stated : families.marriages) {
    ImportedMarriage marriage;
    marriage.husband = stated.husband;
    marriage.wife = stated.wife;
    database.marriages.push_back(marriage);
  }
  database.texts = AllTexts(families);
  LinkFamilies(ListsOf(families), &database);
  return database;
}

}  // namespace

Status BuildPafDatabase(const PafFamilies& families, PafDatabase* database) {
  *database = PafDatabase();
  // Both checks run before either result is looked at; a fault among the people is reported ahead
  // of one among the marriages.
  for (Status status : {CheckPeople(families), CheckMarriages(families)}) {
    if (!status.ok()) return status;
  }
  return ToPafDatabase(DatabaseOf(families), database);
}

Status WritePafFamilies(FileSystem& files, const std::string& directory,
                        const PafFamilies& families) {
  PafDatabase database;
  Status status = BuildPafDatabase(families, &database);
  if (!status.ok()) return status;
  return WritePafDatabase(files, directory, database);
}

}  // namespace kinspan
