#include "report/people.h"

#include <algorithm>
#include <utility>

#include "database/readers.h"
#include "output/report_lines.h"
#include "report/layout.h"

namespace kinspan {

namespace {

constexpr std::int32_t kHighestRin = 32767;

}  // namespace

MarkedText PersonLine(const Person& person) {
  return RelativeLineOf(
      RelativeEvent{person.rin, RelativeText(MarkedNameLine(person.names), person.years)});
}

Status ReadPerson(FileSystem& files, const std::string& databaseDir, std::int32_t rin,
                  const NameShowing& showing, Person* person) {
  person->rin = rin;
  if (Status read = TryReadIndividual(files, databaseDir, rin, &person->record); !read.ok()) {
    return read;
  }
  ShownPerson shown = ShowPerson(ReadNameTexts(files, databaseDir, person->record), person->record,
                                 rin, showing.living);
  person->names = std::move(shown.names);
  person->years = std::move(shown.years);
  return Status::Ok();
}

Status ForEachPerson(FileSystem& files, const std::string& databaseDir,
                     std::int32_t individualCount, const NameShowing& showing,
                     const std::function<void(const Person&)>& visit) {
  const std::int32_t last = std::clamp(individualCount, 0, kHighestRin);
  Person person;
  for (std::int32_t rin = 1; rin <= last; ++rin) {
    if (Status read = ReadPerson(files, databaseDir, rin, showing, &person); !read.ok()) {
      return read;
    }
    if (person.record.sex != 'D') visit(person);
  }
  return Status::Ok();
}

}  // namespace kinspan
