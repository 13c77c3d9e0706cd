// A PAF database of any bytes (see database_input.h): reports for RINs 1,
// 2 and the last, and RIN 1's with the half-blood relatives and spouses
// (the same from the files and from a snapshot), a search through the form and a
// scan of every record, and name look-ups must end, leave the database files as they were and put
// nothing beside them. A report that claims to be whole has its index.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_snapshot.h"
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

ReportRun RunReport(FileSystem& files, OutputSettings settings, std::int32_t rin,
                    OutputDestination destination) {
  ScriptedConsole console;
  MemoryPrinter printer;
  FixedClock clock{CalendarDate{3, 7, 1991}};
  settings.destination = destination;
  MemoryFileSystem out;
  out.Put(kReportFile, "");
  ReportOutputs outputs(out, kReportFile, printer, settings);
  ReportTargets targets{console, files, clock, outputs.Chosen()};
  ReportWorkspace workspace;
  ReportResult result = RunRelativesReport(targets, rin, settings, workspace);
  return {result.outcome, out.Get(kReportFile), printer.jobs()};
}

// The report read from the files and from a snapshot of them are the
// same, byte for byte.
void Report(MemoryFileSystem& files, const OutputSettings& settings, std::int32_t rin,
            OutputDestination destination) {
  const ReportRun direct = RunReport(files, settings, rin, destination);
  std::shared_ptr<const DatabaseSnapshot> snapshot;
  Require(DatabaseSnapshot::Take(files, kDir, &snapshot).ok());
  SnapshotFileSystem database(files, snapshot);
  const ReportRun snapshotted = RunReport(database, settings, rin, destination);
  Require(snapshotted.outcome == direct.outcome && snapshotted.text == direct.text &&
          snapshotted.jobs == direct.jobs);
  if (direct.outcome == ReportOutcome::Written && destination == OutputDestination::File) {
    Require(direct.text.find("Index of Names") != std::string::npos);
    RequireListedOnceFromTheFile(direct.text, rin, HeldRecords(files));
  }
  RequireOnlyTheDatabase(files);
}

void Search(MemoryFileSystem& files) {
  // F1 on the empty form; the first match refused and the search gone on
  // with, the second refused and the search ended.
  ScriptedConsole console({kKeyF1, 'N', 'Y', 'N', 'N'});
  std::int32_t rin = 0;
  IndividualRecord record;
  SearchIndividual(console, files, kDir, rin, kNormalColours, kMessageColours, record);
  Require(rin == 0 || rin == -1);
}

// Every record up to the header's count, as far as the file reaches,
// against criteria taken from the first record.
void Scan(MemoryFileSystem& files, std::int32_t count) {
  SearchCriteria criteria;
  IndividualRecord first = ReadIndividual(files, kDir, 1);
  criteria.surname = first.surname;
  criteria.birthDate = first.birthDate;
  for (std::int32_t rin = 1; rin <= count; ++rin) {
    IndividualRecord record;
    if (!TryReadIndividual(files, kDir, rin, &record).ok()) break;
    // Anyone matches the criteria made from them.
    Require(MatchesCriteria(criteria, record) || rin != 1);
  }
}

NameRecord Node(MemoryFileSystem& files, std::int32_t number) {
  NameRecord record;
  (void)TryReadNameRecord(files, kDir, number, &record);
  return record;
}

// A name found is one whose text is the one wanted, letter case aside.
void LookUpNames(MemoryFileSystem& files) {
  for (std::int32_t node = 1; node <= 3; ++node) {
    const std::string wanted = NodeText(Node(files, node));
    if (wanted.empty()) continue;
    std::int16_t found = LookUpName(files, kDir, wanted);
    if (found != 0) Require(UpperCase(NodeText(Node(files, found))) == UpperCase(wanted));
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

  Result<std::int32_t> individuals = ReadRecordCount(files, kDir, kIndividualFile);
  Result<std::int32_t> marriages = ReadRecordCount(files, kDir, kMarriageFile);
  if (individuals.ok() && marriages.ok()) {
    OutputSettings settings;
    settings.databaseDir = kDir;
    settings.individualCount = individuals.value();
    settings.marriageCount = marriages.value();
    Report(files, settings, 1, OutputDestination::File);
    Report(files, settings, 2, OutputDestination::Printer);
    if (individuals.value() > 2) {
      Report(files, settings, individuals.value(), OutputDestination::File);
    }
    // The complete report, half-blood relatives, spouses and the other
    // codes of the index included, on the same damaged links.
    OutputSettings complete = settings;
    complete.halfBlood = true;
    complete.spouses = true;
    Report(files, complete, 1, OutputDestination::File);
  }
  Search(files);
  Scan(files, individuals.value_or(0));
  LookUpNames(files);

  Require(files.Get(kDir + kNameFile) == parts.names);
  Require(files.Get(kDir + kIndividualFile) == parts.individuals);
  Require(files.Get(kDir + kMarriageFile) == parts.marriages);
  return 0;
}
