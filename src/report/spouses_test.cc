// The report with the spouses: a line under each listed relative (and the
// starting individual) for each spouse, and an index entry for each
// spouse who is no relative.

#include <gtest/gtest.h>

#include <string>

#include "database/record_count.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "output/report_destination.h"
#include "output/text_sinks.h"
#include "report/kin.h"
#include "tests/support/database_builder.h"
#include "tests/support/database_form.h"
#include "tests/support/report_outputs.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

// John married Mary, then Ruth; his son Tom married Lisa (living), then
// his cousin Cora, the daughter of John's brother Bob and Bea. John's
// parents are Fred and Meg.
DatabaseBuilder Family() {
  DatabaseBuilder db;
  auto john = db.Person("John", "Ash", 'M').Born(1900).Died(1970);  // 1
  auto mary = db.Person("Mary", "Bell", 'F').Died(1980);                        // 2
  auto tom = db.Person("Tom", "Ash", 'M').Born(1925).Died(2000);     // 3
  auto ruth = db.Person("Ruth", "Cole", 'F').Died(1980);                        // 4
  auto lisa = db.Person("Lisa", "Dale", 'F').Born(1990);             // 5
  auto bob = db.Person("Bob", "Ash", 'M').Died(1980);                           // 6
  auto fred = db.Person("Fred", "Ash", 'M').Died(1980);                         // 7
  auto meg = db.Person("Meg", "Eyre", 'F').Died(1980);                          // 8
  auto bea = db.Person("Bea", "Ford", 'F').Died(1980);                          // 9
  auto cora = db.Person("Cora", "Ash", 'F').Died(1980);                         // 10
  db.Marriage(john, mary, {tom});
  db.Marriage(john, ruth);
  db.Marriage(tom, lisa);
  db.Marriage(fred, meg, {john, bob});
  db.Marriage(bob, bea, {cora});
  db.Marriage(tom, cora);
  return db;
}

std::string Report(bool spouses, bool hideLiving) {
  MemoryFileSystem files;
  Family().WriteTo(files, kDir);
  OutputSettings settings;
  settings.databaseDir = kDir;
  settings.individualCount = ReadRecordCount(files, kDir, "INDIV2.DAT").value_or(0);
  settings.marriageCount = ReadRecordCount(files, kDir, "MARR2.DAT").value_or(0);
  settings.destination = OutputDestination::File;
  settings.spouses = spouses;
  settings.hideLiving = hideLiving;
  MemoryConsole console;
  FixedClock clock{CalendarDate{3, 7, 2024}};
  MemoryDestination file;
  TextSink reportFile(file, kCp437Text);
  const auto form = FormOf(files, kDir);
  ReportTargets targets{console, *form, clock, &reportFile};
  ReportWorkspace workspace;
  EXPECT_EQ(RunRelativesReport(targets, 1, settings, workspace).outcome, ReportOutcome::Written);
  return file.bytes();
}

// The report's lines from `first` up to the line before `last`.
std::string Between(const std::string& text, const std::string& first, const std::string& last) {
  const std::size_t begin = text.find(first);
  const std::size_t end = text.find(last, begin);
  if (begin == std::string::npos || end == std::string::npos) return "(not found)";
  return text.substr(begin, end - begin);
}

TEST(SpousesTest, ASpouseLineUnderEachRelativeAndAnIndexEntryForEachSpouseWhoIsNoRelative) {
  const std::string text = Report(true, true);
  EXPECT_EQ(Between(text, "Relatives of", "\r\n\r\n"),
            "Relatives of John ASH  03-07-2024\r\n"
            "        m. 2.  Mary BELL (1980)\r\n"
            "        m. 4.  Ruth COLE (1980)");
  EXPECT_EQ(Between(text, "     3.  Tom", "\r\nThere are"),
            "     3.  Tom ASH (1925-2000)\r\n"
            "        m. 5.  Living DALE\r\n"
            "        m. 10.  Cora ASH (1980)\r\n");
  // The other parent has a spouse line too, and a relative's line.
  EXPECT_NE(text.find("     7.  Fred ASH (1980)\r\n"
                      "        m. 8.  Meg EYRE (1980)\r\n"
                      "     8.  Meg EYRE (1980)\r\n"
                      "        m. 7.  Fred ASH (1980)\r\n"),
            std::string::npos);
  // The summaries count the relatives alone.
  EXPECT_NE(text.find("There are 1 Children"), std::string::npos);
  EXPECT_EQ(text.substr(text.find("Index of Names") + 14),
            "\r\n"
            "\r\n"
            "ASH, Bob - b\r\n"
            "ASH, Cora - n\r\n"
            "ASH, Fred - f\r\n"
            "ASH, John - i\r\n"
            "ASH, Tom - c\r\n"
            "BELL, Mary - sp of i\r\n"
            "COLE, Ruth - sp of i\r\n"
            "DALE, Living - sp of c\r\n"
            "EYRE, Meg - m\r\n"
            "FORD, Bea - sp of b\r\n");
}

TEST(SpousesTest, WithoutTheSettingNoSpouseLines) {
  const std::string text = Report(false, false);
  EXPECT_EQ(text.find(" m. "), std::string::npos);
  EXPECT_EQ(text.find("sp of"), std::string::npos);
}

}  // namespace
}  // namespace kinspan
