/*
 * Gathers people from the database files as input for two charts, a pedigree and a relationship
 * between two people. Both take names and years through ReadChartPerson, which gives an empty
 * ChartPerson for a record that can't be used, so a chart keeps its shape around a gap.
 */
#include "report/chart_people.h"

#include <algorithm>

#include "database/readers.h"
#include "output/capitals.h"
#include "report/layout.h"

namespace kinspan {

namespace {

// The range is tested before the read; a record of sex 'D' counts as unreadable even when the read
// succeeds.
bool Readable(const ChartSource& source, std::int32_t rin, IndividualRecord* record) {
  if (rin < 1 || rin > source.individualCount) return false;
  return TryReadIndividual(source.files, source.databaseDir, rin, record).ok() &&
         record->sex != 'D';
}

// "1491-1547" from the name line's " (1491-1547)".
std::string YearsText(const EventYears& years) {
  // The 12 characters of " (1491-1547)" lose two in front and one behind, leaving 9; the size test
  // keeps the subtraction from going below zero.
  const std::string text = RelativeText("", years);
  return text.size() < 3 ? std::string() : text.substr(2, text.size() - 3);
}

}  // namespace

ChartPerson ReadChartPerson(const ChartSource& source, std::int32_t rin) {
  IndividualRecord record;
  if (!Readable(source, rin, &record)) return ChartPerson{};
  // The start person is shown without the `living` setting, which applies to the others.
  const ShownPerson shown =
      ShowPerson(ReadNameTexts(source.files, source.databaseDir, record), record, rin,
                 rin != source.start ? source.showing.living : nullptr);
  return ChartPerson{rin, SurnameCapitals(MarkedNameLine(shown.names)), YearsText(shown.years)};
}

PedigreeInput ReadPedigree(const ChartSource& source, int generations) {
  PedigreeInput input;
  input.generations = std::clamp(generations, 1, kMostPedigreeGenerations);
  // The father of entry n is at 2n and the mother at 2n + 1, with entry 0 unused: 3 generations
  // take 8 entries, the last generation at 4 to 7.
  const std::size_t entries = static_cast<std::size_t>(1) << input.generations;
  input.ahnentafel.resize(entries);
  std::vector<std::int32_t> rins(entries, 0);
  rins[1] = source.start;
  for (std::size_t entry = 1; entry < entries; ++entry) {
    IndividualRecord record;
    if (rins[entry] == 0 || !Readable(source, rins[entry], &record)) continue;
    input.ahnentafel[entry] = ReadChartPerson(source, rins[entry]);
    // Entries of the last generation have no room for parents. Parents always lie at higher
    // indexes, so one pass in order fills the table.
    if (2 * entry >= entries || record.parentsMarriage < 1) continue;
    const MarriageRecord parents =
        ReadMarriage(source.files, source.databaseDir, record.parentsMarriage);
    rins[2 * entry] = parents.husband;
    rins[2 * entry + 1] = parents.wife;
  }
  input.title = "Pedigree of RIN " + std::to_string(source.start) + " " + input.ahnentafel[1].name;
  return input;
}

RelationshipChartInput RelationshipChartOf(const ChartSource& source, const PairRelation& relation,
                                           std::int32_t b, std::string title) {
  RelationshipChartInput input;
  input.title = std::move(title);
  for (std::int32_t rin : relation.commonAncestors) {
    input.top.push_back(ReadChartPerson(source, rin));
  }
  const std::vector<std::int32_t>& path = relation.path;
  // The path runs from one person up to a common ancestor and down to the other; without such an
  // ancestor in it both lines stay empty.
  const auto apex = std::find_if(path.begin(), path.end(), [&](std::int32_t rin) {
    return std::find(relation.commonAncestors.begin(), relation.commonAncestors.end(), rin) !=
           relation.commonAncestors.end();
  });
  if (apex != path.end()) {
    // Both lines start next to the apex and go down: with apex 9, the path 5, 6, 9, 8, 7 gives 6,
    // 5 and 8, 7.
    for (auto up = apex; up != path.begin();) input.lineA.push_back(ReadChartPerson(source, *--up));
    for (auto down = apex + 1; down != path.end(); ++down) {
      input.lineB.push_back(ReadChartPerson(source, *down));
    }
  }
  const ChartPerson a = ReadChartPerson(source, source.start);
  const ChartPerson shownB = ReadChartPerson(source, b);
  const std::string ofA = a.name + " (RIN " + std::to_string(a.rin) + ")";
  const std::string bIs = shownB.name + " (RIN " + std::to_string(b) + ") is ";
  // A relation without words of its own is described by its section title instead.
  input.words.push_back(relation.words.empty() ? bIs + "listed among the " + relation.title +
                                                     " of " + ofA
                                               : bIs + "the " + relation.words + " of " + ofA);
  input.words.push_back(relation.title + relation.code);
  return input;
}

}  // namespace kinspan
