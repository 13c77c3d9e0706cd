/*
 * Reads individuals from the form one by one, in RIN order, and hands the undeleted ones to a
 * visitor. ForEachPerson goes through ReadPerson, which also fetches the names and years to show,
 * while ForEachRecord passes on the bare record. An unreadable record ends the walk with its
 * status, but a missing name is only noted in the optional unread status and the walk goes on.
 */
#include "report/people.h"

#include <algorithm>
#include <utility>

#include "output/report_lines.h"
#include "report/layout.h"

namespace kinspan {

namespace {

// Keeps in *unread the first of the record's name numbers that NAME2.DAT
// does not hold; 0 and negative numbers name nothing and are no gap.
void NoteUnheldNames(const FamilyForm& form, const IndividualRecord& record, Status* unread) {
  // A status that already holds a failure is left alone, so over a whole walk the first gap is the
  // one kept. The caller must pass it in as ok.
  if (unread == nullptr || !unread->ok()) return;
  for (RecordNumber number :
       {record.surname, record.given1, record.given2, record.given3, record.title}) {
    if (number > 0 && !form.HoldsName(number)) {
      *unread = form.TryName(number);
      return;
    }
  }
}

}  // namespace

MarkedText PersonLine(const Person& person, int rinWidth) {
  return RelativeLineOf(
      RelativeEvent{.rin = person.rin,
                    .text = RelativeText(MarkedNameLine(person.names), person.years),
                    .rinWidth = rinWidth});
}

Status ReadPerson(const FamilyForm& form, std::int32_t rin, const NameShowing& showing,
                  Person* person, Status* unread) {
  person->rin = rin;
  const IndividualRecord* held = nullptr;
  Status read = form.TryIndividual(rin, &held);
  person->record = *held;
  if (!read.ok()) return read;
  NoteUnheldNames(form, person->record, unread);
  ShownPerson shown =
      ShowPerson(ReadNameTexts(form, person->record), person->record, rin, showing.living);
  person->names = std::move(shown.names);
  person->years = std::move(shown.years);
  return Status::Ok();
}

Status ForEachRecord(const FamilyForm& form, std::int32_t individualCount,
                     const std::function<void(std::int32_t, const IndividualRecord&)>& visit,
                     Status* unread) {
  const std::int32_t last = std::clamp(individualCount, 0, form.highestNumber());
  for (std::int32_t rin = 1; rin <= last; ++rin) {
    const IndividualRecord* record = nullptr;
    if (Status read = form.TryIndividual(rin, &record); !read.ok()) return read;
    // Names are checked before the deletion test, so a deleted record's numbers can also be noted.
    NoteUnheldNames(form, *record, unread);
    if (record->sex != 'D') visit(rin, *record);
  }
  return Status::Ok();
}

Status ForEachPerson(const FamilyForm& form, std::int32_t individualCount,
                     const NameShowing& showing, const std::function<void(const Person&)>& visit,
                     Status* unread) {
  const std::int32_t last = std::clamp(individualCount, 0, form.highestNumber());
  // One Person is reused for the whole walk, so a visitor that wants to keep it must copy it.
  Person person;
  for (std::int32_t rin = 1; rin <= last; ++rin) {
    if (Status read = ReadPerson(form, rin, showing, &person, unread); !read.ok()) return read;
    if (person.record.sex != 'D') visit(person);
  }
  return Status::Ok();
}

}  // namespace kinspan
