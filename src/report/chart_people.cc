#include "report/chart_people.h"

#include <algorithm>

#include "database/readers.h"
#include "output/capitals.h"
#include "report/layout.h"

namespace kinspan {

namespace {

bool Readable(const ChartSource& source, std::int32_t rin, IndividualRecord* record) {
  if (rin < 1 || rin > source.individualCount) return false;
  return TryReadIndividual(source.files, source.databaseDir, rin, record).ok() &&
         record->sex != 'D';
}

// "1491-1547" from the name line's " (1491-1547)".
std::string YearsText(const EventYears& years) {
  const std::string text = RelativeText("", years);
  return text.size() < 3 ? std::string() : text.substr(2, text.size() - 3);
}

}  // namespace

ChartPerson ReadChartPerson(const ChartSource& source, std::int32_t rin) {
  IndividualRecord record;
  if (!Readable(source, rin, &record)) return ChartPerson{};
  const ShownPerson shown =
      ShowPerson(ReadNameTexts(source.files, source.databaseDir, record), record,
                 rin != source.start && source.showing.hideLiving, source.showing.today);
  return ChartPerson{rin, SurnameCapitals(MarkedNameLine(shown.names)), YearsText(shown.years)};
}

PedigreeInput ReadPedigree(const ChartSource& source, int generations) {
  PedigreeInput input;
  input.generations = std::clamp(generations, 1, kMostPedigreeGenerations);
  const std::size_t entries = static_cast<std::size_t>(1) << input.generations;
  input.ahnentafel.resize(entries);
  std::vector<std::int32_t> rins(entries, 0);
  rins[1] = source.start;
  for (std::size_t entry = 1; entry < entries; ++entry) {
    IndividualRecord record;
    if (rins[entry] == 0 || !Readable(source, rins[entry], &record)) continue;
    input.ahnentafel[entry] = ReadChartPerson(source, rins[entry]);
    if (2 * entry >= entries || record.parentsMarriage < 1) continue;
    const MarriageRecord parents =
        ReadMarriage(source.files, source.databaseDir, record.parentsMarriage);
    rins[2 * entry] = parents.husband;
    rins[2 * entry + 1] = parents.wife;
  }
  input.title = "Pedigree of RIN " + std::to_string(source.start) + " " + input.ahnentafel[1].name;
  return input;
}

}  // namespace kinspan
