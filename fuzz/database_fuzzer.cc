// A PAF database of any bytes (see database_input.h): its family form
// answers every look-up as the readers do on the files; reports for RINs
// 1, 2 and the last, and RIN 1's with the half-blood relatives and
// spouses, a search through the search form and a scan of every record,
// all read from the family form, and name look-ups must end, leave the
// database files as they were and put nothing beside them. A report that
// claims to be whole has its index.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "database/database.h"
#include "database/database_snapshot.h"
#include "database/family_form.h"
#include "database/readers.h"
#include "database/record_count.h"
#include "fuzz/database_input.h"
#include "host/key_codes.h"
#include "host/memory_file_system.h"
#include "host/printer.h"
#include "host/screen_buffer.h"
#include "report/kin.h"
#include "search/matching.h"
#include "tests/support/report_outputs.h"
#include "text/ascii.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\DB\\";

// No key waits during a report; a wait for a key takes the next of a
// script, then N (which ends a search), for ever.
class ScriptedConsole : public BufferedConsole {
 public:
  explicit ScriptedConsole(std::deque<KeyCode> keys = {}) : keys_(std::move(keys)) {}
  void Beep() override {}
  KeyCode PollKey() override { return kNoKey; }
  KeyCode WaitKey() override {
    if (keys_.empty()) return 'N';
    KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  std::deque<KeyCode> keys_;
};

// The report file, kept apart from the database's directory.
const std::string kReportFile = "C:\\OUT\\REPORT.TXT";

void Require(bool condition) {
  if (!condition) std::abort();
}

// The database directory holds the three database files and nothing else.
void RequireOnlyTheDatabase(MemoryFileSystem& files) {
  std::vector<DirectoryEntry> entries;
  Require(files.ListDirectory(kDir, &entries).ok());
  Require(entries.size() == 3);
}

// The individuals INDIV2.DAT holds whole.
std::int32_t HeldRecords(MemoryFileSystem& files) {
  const std::size_t size = files.Get(kDir + kIndividualFile).size();
  return static_cast<std::int32_t>(size / kIndividualRecordSize) - 1;
}

// Every relative's line ("%6d.  name", before the index, whose lines
// begin with names) names somebody the file holds, not the starting
// individual, and nobody twice.
void RequireListedOnceFromTheFile(const std::string& report, std::int32_t start,
                                  std::int32_t held) {
  const std::string text =
      report.substr(0, report.find("\r\n" + std::string(34, ' ') + "Index of Names\r\n"));
  std::set<std::int32_t> listed;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = std::min(text.find("\r\n", begin), text.size());
    const std::string line = text.substr(begin, end - begin);
    begin = end + 2;
    if (line.size() < 9 || line.compare(6, 3, ".  ") != 0) continue;
    const std::size_t digits = line.find_first_not_of(' ');
    if (digits >= 6 || line.find_first_not_of("0123456789", digits) != 6) continue;
    const std::int32_t rin = std::stoi(line.substr(digits, 6 - digits));
    Require(rin >= 1 && rin <= held && rin != start);
    Require(listed.insert(rin).second);
  }
}

// A report's outcome and everything it sent out.
struct ReportRun {
  ReportOutcome outcome = ReportOutcome::Written;
  std::string text;
  std::vector<std::string> jobs;
};

ReportRun RunReport(const FamilyForm& form, OutputSettings settings, std::int32_t rin,
                    OutputDestination destination) {
  ScriptedConsole console;
  MemoryPrinter printer;
  FixedClock clock{CalendarDate{3, 7, 1991}};
  settings.destination = destination;
  MemoryFileSystem out;
  out.Put(kReportFile, "");
  ReportOutputs outputs(out, kReportFile, printer, settings);
  ReportTargets targets{console, form, clock, outputs.Chosen()};
  ReportWorkspace workspace;
  ReportResult result = RunRelativesReport(targets, rin, settings, workspace);
  return {result.outcome, out.Get(kReportFile), printer.jobs()};
}

// The form of the three files, as a report reads them.
FamilyForm FormOfTheFiles(MemoryFileSystem& files) {
  std::shared_ptr<const DatabaseSnapshot> snapshot;
  Require(DatabaseSnapshot::Take(files, kDir, &snapshot).ok());
  return DecodeFamilyForm(*snapshot);
}

// Every record, name and look-up of the form is what the readers give on
// the files, failures and their reasons included.
void RequireFormAsTheFiles(MemoryFileSystem& files, const FamilyForm& form) {
  const std::int32_t records = HeldRecords(files) + 2;
  for (std::int32_t rin = -1; rin <= records; ++rin) {
    IndividualRecord read;
    const Status readStatus = TryReadIndividual(files, kDir, rin, &read);
    const IndividualRecord* held = nullptr;
    const Status heldStatus = form.TryIndividual(rin, &held);
    Require(*held == read && heldStatus.message() == readStatus.message());
  }
  const auto marriages =
      static_cast<std::int32_t>(files.Get(kDir + kMarriageFile).size() / kMarriageRecordSize) + 1;
  for (std::int32_t number = -1; number <= marriages; ++number) {
    MarriageRecord read;
    const Status readStatus = TryReadMarriage(files, kDir, number, &read);
    const MarriageRecord* held = nullptr;
    const Status heldStatus = form.TryMarriage(number, &held);
    Require(*held == read && heldStatus.message() == readStatus.message());
  }
  const auto nodes =
      static_cast<std::int32_t>(files.Get(kDir + kNameFile).size() / kNameRecordSize) + 1;
  for (std::int32_t node = -1; node <= std::min(nodes, 64); ++node) {
    const std::string text = ReadName(files, kDir, node);
    Require(form.Name(node) == text);
    Require(form.LookUpName(text) == LookUpName(files, kDir, text));
  }
}

void Report(MemoryFileSystem& files, const FamilyForm& form, const OutputSettings& settings,
            std::int32_t rin, OutputDestination destination) {
  const ReportRun run = RunReport(form, settings, rin, destination);
  if (run.outcome == ReportOutcome::Written && destination == OutputDestination::File) {
    Require(run.text.find("Index of Names") != std::string::npos);
    RequireListedOnceFromTheFile(run.text, rin, HeldRecords(files));
  }
  RequireOnlyTheDatabase(files);
}

// The search on the database opened as the interactive program opens it;
// none when it does not open.
void Search(MemoryFileSystem& files) {
  const Result<Database> opened = OpenDatabase(files, kDir);
  if (!opened.ok()) return;
  // F1 on the empty form; the first match refused and the search gone on
  // with, the second refused and the search ended.
  ScriptedConsole console({kKeyF1, 'N', 'Y', 'N', 'N'});
  std::int32_t rin = 0;
  IndividualRecord record;
  SearchIndividual(console, files, opened.value(), rin, kNormalColours, kMessageColours, record);
  Require(rin == 0 || rin == -1);
}

// Every record up to the header's count, as far as the file reaches,
// against criteria taken from the first record.
void Scan(const FamilyForm& form, std::int32_t count) {
  SearchCriteria criteria;
  const IndividualRecord& first = form.Individual(1);
  criteria.surname = first.surname;
  criteria.birthDate = first.birthDate;
  for (std::int32_t rin = 1; rin <= count && form.HoldsIndividual(rin); ++rin) {
    // Anyone matches the criteria made from them.
    Require(MatchesCriteria(criteria, form.Individual(rin)) || rin != 1);
  }
}

// A name found is one whose text is the one wanted, letter case aside.
void LookUpNames(const FamilyForm& form) {
  for (std::int32_t node = 1; node <= 3; ++node) {
    const std::string wanted(form.Name(node));
    if (wanted.empty()) continue;
    const std::int32_t found = form.LookUpName(wanted);
    if (found != 0) Require(UpperCase(form.Name(found)) == UpperCase(wanted));
  }
}

}  // namespace
}  // namespace kinspan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kinspan;
  DatabaseFiles parts =
      SplitDatabaseInput(std::string_view(reinterpret_cast<const char*>(data), size));
  MemoryFileSystem files;
  files.Put(kDir + kNameFile, parts.names);
  files.Put(kDir + kIndividualFile, parts.individuals);
  files.Put(kDir + kMarriageFile, parts.marriages);

  const FamilyForm form = FormOfTheFiles(files);
  RequireFormAsTheFiles(files, form);
  Result<std::int32_t> individuals = ReadRecordCount(files, kDir, kIndividualFile);
  Result<std::int32_t> marriages = ReadRecordCount(files, kDir, kMarriageFile);
  if (individuals.ok() && marriages.ok()) {
    OutputSettings settings;
    settings.databaseDir = kDir;
    settings.individualCount = individuals.value();
    settings.marriageCount = marriages.value();
    Report(files, form, settings, 1, OutputDestination::File);
    Report(files, form, settings, 2, OutputDestination::Printer);
    if (individuals.value() > 2) {
      Report(files, form, settings, individuals.value(), OutputDestination::File);
    }
    // The complete report, half-blood relatives, spouses and the other
    // codes of the index included, on the same damaged links.
    OutputSettings complete = settings;
    complete.halfBlood = true;
    complete.spouses = true;
    Report(files, form, complete, 1, OutputDestination::File);
  }
  Search(files);
  Scan(form, individuals.value_or(0));
  LookUpNames(form);

  Require(files.Get(kDir + kNameFile) == parts.names);
  Require(files.Get(kDir + kIndividualFile) == parts.individuals);
  Require(files.Get(kDir + kMarriageFile) == parts.marriages);
  return 0;
}
