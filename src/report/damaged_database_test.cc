// Reports from damaged databases (tests/support/damaged_databases.h).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/readers.h"
#include "database/record_count.h"
#include "host/key_codes.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "output/text_sinks.h"
#include "report/kin.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/database_form.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

struct DamagedDatabase {
  explicit DamagedDatabase(const DamageCase& damage) {
    WriteDamagedDatabase(memory, kDir, damage);
    original = DatabaseFileContents(memory, kDir);
    settings.databaseDir = kDir;
    settings.destination = OutputDestination::File;
    settings.individualCount = ReadRecordCount(memory, kDir, kIndividualFile).value_or(0);
    settings.marriageCount = ReadRecordCount(memory, kDir, kMarriageFile).value_or(0);
    form = FormOf(files, kDir);
  }

  ReportResult Report(std::int32_t rin, std::string* text) {
    MemoryConsole console;
    // A message waits for a key; none is waiting while the report runs.
    console.PushKeyAfterPolls(kKeyEnter, 1 << 30);
    FixedClock clock{CalendarDate{3, 7, 1991}};
    MemoryDestination file;
    TextSink reportFile(file, kCp437Text);
    ReportTargets targets{console, *form, clock, &reportFile};
    ReportWorkspace workspace;
    OutputSettings runSettings = settings;
    ReportResult result = RunRelativesReport(targets, rin, runSettings, workspace);
    *text = file.bytes();
    return result;
  }

  // The database files as they were, and nothing else in their directory.
  void ExpectUntouched() {
    EXPECT_EQ(DatabaseFileContents(memory, kDir), original);
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(memory.ListDirectory(kDir, &entries).ok());
    EXPECT_EQ(entries.size(), 3u) << "a work file is left in the database directory";
  }

  MemoryFileSystem memory;
  RecordCheckingFileSystem files{memory, kDir};
  std::shared_ptr<const FamilyForm> form;
  OutputSettings settings;
  std::map<std::string, std::string> original;
};

// The RINs of the relatives' lines ("%6d.  name"), in the order listed.
std::vector<std::int32_t> ListedRins(const std::string& text) {
  std::vector<std::int32_t> rins;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find("\r\n", start), text.size());
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    if (line.size() < 9 || line.compare(6, 3, ".  ") != 0) continue;
    const std::size_t digits = line.find_first_not_of(' ');
    if (digits >= 6 || line.find_first_not_of("0123456789", digits) != 6) continue;
    rins.push_back(std::stoi(line.substr(digits, 6 - digits)));
  }
  return rins;
}

// Every report from every RIN (and from RINs past the end) ends: whole,
// or refused with a message; each relative listed once, never the
// starting individual; every read of a database file one whole record,
// and none at all while the reports run, which read the form; the
// database and its directory as they were.
TEST(DamagedDatabaseTest, EveryReportFromEveryRinEndsWhole) {
  for (const DamageCase& damage : DamageCases()) {
    SCOPED_TRACE(damage.what);
    DamagedDatabase db(damage);
    for (std::int32_t rin = 0; rin <= kAshPeople + 2; ++rin) {
      SCOPED_TRACE("RIN " + std::to_string(rin));
      db.files.operations = 0;
      std::string text;
      ReportResult result = db.Report(rin, &text);
      EXPECT_EQ(db.files.operations, 0);
      ASSERT_TRUE(result.outcome == ReportOutcome::Written ||
                  result.outcome == ReportOutcome::Deleted ||
                  result.outcome == ReportOutcome::NoSuchIndividual)
          << result.message;
      if (result.outcome != ReportOutcome::Written) {
        EXPECT_EQ(text, "");
        EXPECT_NE(result.message, "");
        continue;
      }
      EXPECT_NE(text.find("Index of Names"), std::string::npos) << text;
      std::vector<std::int32_t> listed = ListedRins(text);
      std::set<std::int32_t> once(listed.begin(), listed.end());
      EXPECT_EQ(once.size(), listed.size()) << text;
      EXPECT_EQ(once.count(rin), 0u) << text;
      for (std::int32_t relative : listed) EXPECT_TRUE(relative >= 1 && relative <= kAshPeople);
    }
    EXPECT_EQ(db.files.strayReads, std::vector<std::string>{});
    db.ExpectUntouched();
  }
}

// Where the damage leaves a family that can still be read, the report
// reads it as it stands.
TEST(DamagedDatabaseTest, WhatCanBeReadIsReportedAsItStands) {
  struct Case {
    const char* what;
    std::function<void(PafDatabase&)> damage;
    std::int32_t rin;
    std::vector<std::int32_t> listed;
  } cases[] = {
      {"nothing damaged", [](PafDatabase&) {}, kDad,
       {kCid, kBea, kAmy, kEli, kGus, kGwen, kUli, kKit}},
      // The chain ends where it comes back: Cid is not reached.
      {"a child whose next sibling is herself",
       [](PafDatabase& d) { PersonOf(d, kBea).nextSibling = kBea; }, kDad,
       {kBea, kAmy, kEli, kGus, kGwen, kUli, kKit}},
      {"a sibling chain that goes round",
       [](PafDatabase& d) { PersonOf(d, kCid).nextSibling = kAmy; }, kDad,
       {kCid, kBea, kAmy, kEli, kGus, kGwen, kUli, kKit}},
      {"a marriage chain that goes round",
       [](PafDatabase& d) { MarriageOf(d, 4).husbandNextMarriage = 1; }, kDad,
       {kCid, kBea, kAmy, kEli, kGus, kGwen, kUli, kKit}},
      // His own marriage is his parents' one: he is not his own father,
      // Mum is his mother, and nobody is above her.
      {"a person who is his own parent",
       [](PafDatabase& d) { PersonOf(d, kDad).parentsMarriage = 1; }, kDad,
       {kCid, kBea, kAmy, kEli, kMum}},
      // Dad as husband and wife: listed once, as the father.
      {"a marriage whose husband and wife are the same person",
       [](PafDatabase& d) { MarriageOf(d, 1).wife = kDad; }, kAmy,
       {kDad, kCid, kBea, kGus, kGwen, kUli, kKit}},
      // A count of 4 individuals: RINs from 5 up are no links.
      {"a header count smaller than the file",
       [](PafDatabase& d) { d.individualCount = 4; }, kAmy, {kDad, kMum, kBea}},
      // A count that claims more than the file holds: a RIN past the end
      // of the file is nobody, as one past the count is.
      {"links to individuals past the end of the file",
       [](PafDatabase& d) {
         d.individualCount = 40;
         MarriageOf(d, 2).wife = 30;          // Dad's mother
         PersonOf(d, kBea).nextSibling = 31;  // ends Amy's brothers and sisters there
       },
       kAmy, {kDad, kMum, kBea, kGus, kUli, kKit}},
      // Marriage 4 past the file's end reads as no marriage at all.
      {"a marriage count larger than the file",
       [](PafDatabase& d) {
         d.marriageCount = 30;
         MarriageOf(d, 4).husbandNextMarriage = 29;
       },
       kDad, {kCid, kBea, kAmy, kEli, kGus, kGwen, kUli, kKit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DamagedDatabase db(DamageCase{c.what, c.damage, nullptr});
    std::string text;
    ASSERT_EQ(db.Report(c.rin, &text).outcome, ReportOutcome::Written);
    EXPECT_EQ(ListedRins(text), c.listed) << text;
  }
}

// A starting RIN within the count whose record the file does not hold is
// refused, as one beyond the count is, instead of reporting on nobody.
TEST(DamagedDatabaseTest, StartingRinPastTheEndOfTheFile) {
  DamagedDatabase db(DamageCase{"a count larger than the file",
                                [](PafDatabase& d) { d.individualCount = 40; }, nullptr});
  std::string text;
  ReportResult result = db.Report(12, &text);
  EXPECT_EQ(result.outcome, ReportOutcome::NoSuchIndividual);
  EXPECT_EQ(result.message, "C:\\PAF\\INDIV2.DAT: record 12 is past the end of the file");
  EXPECT_EQ(text, "");
  db.ExpectUntouched();
}

}  // namespace
}  // namespace kinspan
