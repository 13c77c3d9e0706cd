/*
 * Gathers people and marriages in families_ and turns them into PAF records and files. The setters
 * of PersonRef write straight into families_, so nothing is built until Build or a write is
 * called, and changes made through families() in between are taken up. TryWriteTo runs the whole
 * path: build the records, make the directory, write the files, stopping at the first failure.
 * WriteDatabase joins that path after the build, so records changed by a test reach the files as
 * they are.
 */
#include "tests/support/database_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

namespace kinspan {
namespace {

DateParts Plain(int year, int month, int day) {
  return DateParts{year, month, day, DateQualifier::Plain};
}

// Creates the directory and any missing ones above it, so a test names
// its database directory without making it first.
Status MakeDirectories(FileSystem& files, const std::string& directory) {
  // Each separator ends one prefix to make, outermost first. For "C:\DB\" the prefixes are "C:",
  // skipped as a drive, and "C:\DB", which is made. Text after the last separator is not made a
  // directory, hence the required final backslash.
  for (std::size_t end = directory.find_first_of("\\/"); end != std::string::npos;
       end = directory.find_first_of("\\/", end + 1)) {
    std::string path = directory.substr(0, end);
    // A path that starts with a separator gives an empty first prefix.
    if (path.empty() || path.back() == ':' || files.Stat(path) == EntryKind::Directory) continue;
    Status status = files.MakeDirectory(path);
    if (!status.ok()) return status;
  }
  return Status::Ok();
}

}  // namespace

// Looks the person up by RIN at each use, RIN 1 being index 0. Keeping a reference instead would
// break once a later Person call made the list move its elements. The builder itself must stay in
// place while its handles are used.
PafPerson& DatabaseBuilder::PersonRef::person() const {
  return builder_->families_.people[rin_ - 1];
}

DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::Title(std::string title) {
  person().title = std::move(title);
  return *this;
}

DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::Identifier(std::string identifier) {
  person().identifier = std::move(identifier);
  return *this;
}

DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::Born(int year, int month, int day) {
  return Born(Plain(year, month, day));
}
DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::Born(DateParts date) {
  person().birth = date;
  return *this;
}
DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::Christened(int year, int month, int day) {
  return Christened(Plain(year, month, day));
}
DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::Christened(DateParts date) {
  person().christening = date;
  return *this;
}
DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::Died(int year, int month, int day) {
  return Died(Plain(year, month, day));
}
DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::Died(DateParts date) {
  person().death = date;
  return *this;
}
DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::Buried(int year, int month, int day) {
  return Buried(Plain(year, month, day));
}
DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::Buried(DateParts date) {
  person().burial = date;
  return *this;
}

DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::BirthPlace(PlaceLevels place) {
  person().birthPlace = std::move(place);
  return *this;
}
DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::ChristeningPlace(PlaceLevels place) {
  person().christeningPlace = std::move(place);
  return *this;
}
DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::DeathPlace(PlaceLevels place) {
  person().deathPlace = std::move(place);
  return *this;
}
DatabaseBuilder::PersonRef& DatabaseBuilder::PersonRef::BurialPlace(PlaceLevels place) {
  person().burialPlace = std::move(place);
  return *this;
}

DatabaseBuilder::PersonRef DatabaseBuilder::Person(const std::string& given,
                                                   const std::string& surname, char sex) {
  PafPerson person;
  person.surname = surname;
  person.sex = sex;
  // Word 0 goes to given1, word 1 to given2 and all later ones to given3, joined by single blanks:
  // the fourth word of "Robert Lewis Balfour Stevenson" makes given3 "Balfour Stevenson". An empty
  // `given` leaves all three empty.
  std::string* slots[] = {&person.given1, &person.given2, &person.given3};
  std::istringstream words(given);
  std::string word;
  for (std::size_t count = 0; words >> word; ++count) {
    std::string& slot = *slots[std::min<std::size_t>(count, 2)];
    slot += (slot.empty() ? "" : " ") + word;
  }
  families_.people.push_back(std::move(person));
  // The size after the push is the new RIN, as RINs count from 1.
  return PersonRef(this, static_cast<std::int32_t>(families_.people.size()));
}

DatabaseBuilder::PersonRef DatabaseBuilder::Deleted() { return Person("", "", 'D'); }

// The RINs are stored unchecked, so a marriage may name people before they are stated.
std::int32_t DatabaseBuilder::Marriage(std::int32_t husband, std::int32_t wife,
                                       std::vector<std::int32_t> children) {
  families_.marriages.push_back({husband, wife, std::move(children)});
  return static_cast<std::int32_t>(families_.marriages.size());
}

Status DatabaseBuilder::Build(PafDatabase* database) const {
  return BuildPafDatabase(families_, database);
}

Status DatabaseBuilder::TryWriteTo(FileSystem& files, const std::string& directory) const {
  PafDatabase database;
  // Building comes before any change to the file system, so a family that cannot be built leaves
  // no directory behind.
  Status status = Build(&database);
  if (!status.ok()) return status;
  status = MakeDirectories(files, directory);
  if (!status.ok()) return status;
  return WritePafDatabase(files, directory, database);
}

// ADD_FAILURE marks the test failed but does not end it, so the lines after this call still run.
void DatabaseBuilder::WriteTo(FileSystem& files, const std::string& directory) const {
  Status status = TryWriteTo(files, directory);
  if (!status.ok()) ADD_FAILURE() << "writing the test database: " << status.message();
}

void WriteDatabase(FileSystem& files, const std::string& directory, const PafDatabase& database) {
  Status status = MakeDirectories(files, directory);
  // Skipped when the directory could not be made, so the message below tells of the first failure.
  if (status.ok()) status = WritePafDatabase(files, directory, database);
  if (!status.ok()) ADD_FAILURE() << "writing the test database: " << status.message();
}

}  // namespace kinspan
