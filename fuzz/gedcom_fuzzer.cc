// A GEDCOM file of any bytes: the import ends with an error or with a
// database that opens, whose every link is within its counts and whose
// chains end, and a report on its first and last individuals is whole.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "database/database.h"
#include "database/readers.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "host/printer.h"
#include "import/import_job.h"
#include "report/kin.h"
#include "tests/support/report_outputs.h"

namespace kinspan {
namespace {

const std::string kGedcom = "C:\\IN\\FAMILY.GED";
const std::string kDir = "C:\\DB\\";

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Within(std::int32_t link, std::int32_t count) { return link >= 0 && link <= count; }

// Every link within the counts; every sibling chain and marriage chain
// ends without coming back to where it has been.
void RequireSoundLinks(const FamilyForm& form, std::int32_t individuals, std::int32_t marriages) {
  for (std::int32_t rin = 1; rin <= individuals; ++rin) {
    Require(form.HoldsIndividual(rin));
    const IndividualRecord& person = form.Individual(rin);
    Require(Within(person.nextSibling, individuals));
    Require(Within(person.firstMarriage, marriages));
    Require(Within(person.parentsMarriage, marriages));
    std::set<std::int32_t> passed;
    for (std::int32_t number = person.firstMarriage; number != 0;) {
      Require(passed.insert(number).second);
      const MarriageRecord& marriage = form.Marriage(number);
      Require(marriage.husband == rin || marriage.wife == rin);
      number = marriage.husband == rin ? marriage.husbandNextMarriage : marriage.wifeNextMarriage;
    }
  }
  for (std::int32_t number = 1; number <= marriages; ++number) {
    Require(form.HoldsMarriage(number));
    const MarriageRecord& marriage = form.Marriage(number);
    Require(Within(marriage.husband, individuals) && Within(marriage.wife, individuals));
    Require(Within(marriage.firstChild, individuals));
    Require(Within(marriage.husbandNextMarriage, marriages));
    Require(Within(marriage.wifeNextMarriage, marriages));
    std::set<std::int32_t> passed;
    for (std::int32_t child = marriage.firstChild; child != 0;) {
      Require(passed.insert(child).second);
      const IndividualRecord& person = form.Individual(child);
      Require(person.parentsMarriage == number);
      child = person.nextSibling;
    }
  }
}

// The report file, kept apart from the database's directory.
const std::string kReportFile = "C:\\OUT\\REPORT.TXT";

void RequireWholeReport(const FamilyForm& form, const OutputSettings& settings, std::int32_t rin) {
  MemoryConsole console;
  // A deleted individual's message waits for a key.
  console.PushKeyAfterPolls(kKeyEnter, 1 << 30);
  MemoryPrinter printer;
  FixedClock clock{CalendarDate{3, 7, 1991}};
  MemoryFileSystem out;
  out.Put(kReportFile, "");
  ReportOutputs outputs(out, kReportFile, printer, settings);
  ReportTargets targets{console, form, clock, outputs.Chosen()};
  ReportWorkspace workspace;
  ReportResult result =
      RunRelativesReport(targets, rin, settings, workspace);
  Require(result.outcome == ReportOutcome::Written || result.outcome == ReportOutcome::Deleted);
  if (result.outcome == ReportOutcome::Written) {
    Require(out.Get(kReportFile).find("Index of Names") != std::string::npos);
  }
}

}  // namespace
}  // namespace kinspan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kinspan;
  MemoryFileSystem files;
  files.Put(kGedcom, std::string(reinterpret_cast<const char*>(data), size));
  ImportReport report = ImportGedcomFile(files, kGedcom, kDir, {});
  (void)FormatImportSummary(report, true);
  if (!report.status.ok()) {
    Require(!report.status.message().empty());
    Require(!files.Exists(kDir + kIndividualFile));
    return 0;
  }
  const Result<Database> opened = OpenDatabase(files, kDir);
  Require(opened.ok());
  const Database& db = opened.value();
  RequireSoundLinks(*db.form, db.individualCount, db.marriageCount);

  OutputSettings settings;
  settings.databaseDir = kDir;
  settings.individualCount = db.individualCount;
  settings.marriageCount = db.marriageCount;
  settings.destination = OutputDestination::File;
  if (db.individualCount >= 1) RequireWholeReport(*db.form, settings, 1);
  if (db.individualCount >= 2) RequireWholeReport(*db.form, settings, db.individualCount);
  return 0;
}
