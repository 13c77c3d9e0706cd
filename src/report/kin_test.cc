#include "report/kin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/record_count.h"
#include "host/fatal_error.h"
#include "host/faulty_file_system.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "host/real_printer.h"
#include "output/report_lines.h"
#include "output/text_sinks.h"
#include "report/layout.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/database_builder.h"
#include "tests/support/database_form.h"
#include "tests/support/holt_family.h"
#include "tests/support/report_outputs.h"
#include "tests/support/report_test_files.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";
const std::string kReportFile = "C:\\PAF\\PRINT.DAT";

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string RelativeLine(std::int32_t rin, const std::string& text) {
  return RelativeLineOf(RelativeEvent{rin, MarkedText{text}}).text;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One report run against a database written into C:\PAF\ of a memory file
// system, the report file being C:\PAF\PRINT.DAT.
struct ReportFixture {
  ReportFixture() { settings.databaseDir = kDir; }

  void Write(const DatabaseBuilder& db) {
    db.WriteTo(memory, kDir);
    CountRecords();
  }
  void Write(const PafDatabase& database) {
    WriteDatabase(memory, kDir, database);
    CountRecords();
  }
  void CountRecords() {
    settings.individualCount = ReadRecordCount(memory, kDir, "INDIV2.DAT").value_or(-1);
    settings.marriageCount = ReadRecordCount(memory, kDir, "MARR2.DAT").value_or(-1);
    before = DirectoryContents();
  }

  ReportResult Run(std::int32_t rin, OutputDestination destination) {
    return Run(rin, destination, memory);
  }
  ReportResult Run(std::int32_t rin, OutputDestination destination, FileSystem& files) {
    before = DirectoryContents();
    settings.destination = destination;
    ReportOutputs reportFile(files, kReportFile, printer, settings);
    const auto form = FormOf(files, kDir);
    ReportTargets targets{console, *form, clock, reportFile.Chosen(), &events};
    return RunRelativesReport(targets, rin, settings, workspace);
  }

  std::string ReportText() const { return memory.Get(kReportFile); }
  // The files of the database directory but the report file, and what
  // they hold.
  std::map<std::string, std::string> DirectoryContents() const {
    std::map<std::string, std::string> contents;
    std::vector<DirectoryEntry> entries;
    if (!const_cast<MemoryFileSystem&>(memory).ListDirectory(kDir, &entries).ok()) return contents;
    for (const DirectoryEntry& entry : entries) {
      if (kDir + entry.name != kReportFile) contents[entry.name] = memory.Get(kDir + entry.name);
    }
    return contents;
  }
  // The report wrote nothing into the database directory but its report
  // file, and changed nothing there.
  void ExpectDirectoryUntouched() const { EXPECT_EQ(DirectoryContents(), before); }

  MemoryFileSystem memory;
  MemoryConsole console;
  MemoryPrinter printer;
  FixedClock clock{CalendarDate{3, 7, 1991}};
  OutputSettings settings;
  ReportWorkspace workspace;
  RecordingSink events;  // every event of every run
  std::map<std::string, std::string> before;  // as Run found it
};

// Four generations round John SMITH (RIN 1): his two marriages, a daughter
// with two marriages, his brother's line, his uncle's line, his grand-aunt's
// line, and a first cousin who married a second cousin.
DatabaseBuilder SmithFamily() {
  DatabaseBuilder db;
  auto john = db.Person("John", "Smith", 'M').Born(1900);                       // 1
  auto mary = db.Person("Mary", "Brown", 'F');                                  // 2
  auto ruth = db.Person("Ruth", "Green", 'F');                                  // 3
  auto alice = db.Person("Alice", "Smith", 'F').Born(1925);                     // 4
  auto tom = db.Person("Tom", "Smith", 'M');                                    // 5
  auto paul = db.Person("Paul", "Smith", 'M');                                  // 6
  auto hugh = db.Person("Hugh", "King", 'M');                                   // 7
  auto ivan = db.Person("Ivan", "Lane", 'M');                                   // 8
  auto carl = db.Person("Carl", "King", 'M');                                   // 9
  auto dora = db.Person("Dora", "Lane", 'F');                                   // 10
  auto eve = db.Person("Eve", "King", 'F');                                     // 11
  auto father = db.Person("John", "Smith", 'M').Born(1870).Died(1940);          // 12
  auto mother = db.Person("Ann", "Smithson", 'F');                              // 13
  auto bob = db.Person("Bob", "Smith", 'M');                                    // 14
  auto bess = db.Person("Bess", "Hill", 'F');                                   // 15
  auto ned = db.Person("Ned", "Smith", 'M');                                    // 16
  auto gina = db.Person("Gina", "Smith", 'F');                                  // 17
  auto george = db.Person("George", "Smith", 'M');                              // 18
  auto grace = db.Person("Grace", "West", 'F');                                 // 19
  auto uri = db.Person("Uri", "Smith", 'M');                                    // 20
  auto una = db.Person("Una", "Pike", 'F');                                     // 21
  auto fred = db.Person("Fred", "Smith", 'M');                                  // 22
  auto sara = db.Person("Sara", "Cole", 'F');                                   // 23
  auto finn = db.Person("Finn", "Smith", 'M');                                  // 24
  auto gus = db.Person("Gus", "Smith", 'M').Died(1880);                         // 25
  auto gwen = db.Person("Gwen", "Ross", 'F');                                   // 26
  auto greta = db.Person("Greta", "Smith", 'F').Christened(1845).Buried(1910);  // 27
  auto hal = db.Person("Hal", "Cole", 'M');                                     // 28
  auto otto = db.Person("Otto", "Cole", 'M');                                   // 29
  auto olga = db.Person("Olga", "Dunn", 'F');                                   // 30
  db.Marriage(john, mary, {alice, tom});                                        // 1
  db.Marriage(john, ruth, {paul});                                              // 2
  db.Marriage(hugh, alice, {carl});                                             // 3
  db.Marriage(ivan, alice, {dora});                                             // 4
  db.Marriage(carl, 0, {eve});                                                  // 5
  db.Marriage(father, mother, {john, bob});                                     // 6
  db.Marriage(bob, bess, {ned});                                                // 7
  db.Marriage(ned, 0, {gina});                                                  // 8
  db.Marriage(george, grace, {father, uri});                                    // 9
  db.Marriage(uri, una, {fred});                                                // 10
  db.Marriage(fred, sara, {finn});                                              // 11
  db.Marriage(gus, gwen, {george, greta});                                      // 12
  db.Marriage(hal, greta, {otto});                                              // 13
  db.Marriage(otto, olga, {sara});                                              // 14
  return db;
}

// The report file of John SMITH's report, worked out from the rules: the
// descendants generation by generation (within a marriage the last sibling
// link first; a man's first marriage, then his second; a woman's second
// marriage followed through her own link), then each ancestor generation
// with its brothers and sisters and their descendants. Finn, the child of
// two cousins, is reached first as a first cousin once removed and is not
// listed again under his mother, a second cousin. Spouses are no relatives.
std::vector<std::string> SmithReport() {
  return {
      Blanks(22) + "Relatives of John SMITH  03-07-1991",
      "",
      Blanks(36) + "Children",
      "",
      "     5.  Tom SMITH",
      "     4.  Alice SMITH (1925-)",
      "     6.  Paul SMITH",
      "",
      "There are 3 Children",
      "",
      Blanks(33) + "GrandChildren",
      "",
      "     9.  Carl KING",
      "    10.  Dora LANE",
      "",
      "There are 2 GrandChildren",
      "",
      Blanks(30) + "Great GrandChildren",
      "",
      "    11.  Eve KING",
      "",
      "There are 1 Great GrandChildren",
      "",
      Blanks(36) + "Parents",
      "",
      "    12.  John SMITH (1870-1940)",
      "    13.  Ann SMITHSON",
      "",
      "There are 2 Parents",
      "",
      Blanks(36) + "Siblings",
      "",
      "    14.  Bob SMITH",
      "",
      "There are 1 Siblings",
      "",
      Blanks(31) + "Nieces and Nephews",
      "",
      "    16.  Ned SMITH",
      "",
      "There are 1 Nieces and Nephews",
      "",
      Blanks(28) + "Grand Nieces and Nephews",
      "",
      "    17.  Gina SMITH",
      "",
      "There are 1 Grand Nieces and Nephews",
      "",
      Blanks(34) + "GrandParents",
      "",
      "    18.  George SMITH",
      "    19.  Grace WEST",
      "",
      "There are 2 GrandParents",
      "",
      Blanks(32) + "Aunts and Uncles",
      "",
      "    20.  Uri SMITH",
      "",
      "There are 1 Aunts and Uncles",
      "",
      Blanks(33) + "First Cousins",
      "",
      "    22.  Fred SMITH",
      "",
      "There are 1 First Cousins",
      "",
      Blanks(27) + "First Cousins Once Removed",
      "",
      "    24.  Finn SMITH",
      "",
      "There are 1 First Cousins Once Removed",
      "",
      Blanks(31) + "Great GrandParents",
      "",
      "    25.  Gus SMITH (1880)",
      "    26.  Gwen ROSS",
      "",
      "There are 2 Great GrandParents",
      "",
      Blanks(29) + "Grand Aunts and Uncles",
      "",
      "    27.  Greta SMITH (1845-1910)",
      "",
      "There are 1 Grand Aunts and Uncles",
      "",
      Blanks(27) + "First Cousins Once Removed",
      "",
      "    29.  Otto COLE",
      "",
      "There are 1 First Cousins Once Removed",
      "",
      Blanks(33) + "Second Cousins",
      "",
      "    23.  Sara COLE",
      "",
      "There are 1 Second Cousins",
      // The index in byte order: SMITH, before SMITHSON; the two John
      // SMITHs by their codes.
      "",
      Blanks(34) + "Index of Names",
      "",
      "COLE, Otto - 1c1r",
      "COLE, Sara - 2c",
      "KING, Carl - gc",
      "KING, Eve - ggc",
      "LANE, Dora - gc",
      "ROSS, Gwen - ggm",
      "SMITH, Alice - c",
      "SMITH, Bob - b",
      "SMITH, Finn - 1c1r",
      "SMITH, Fred - 1c",
      "SMITH, George - gf",
      "SMITH, Gina - gn",
      "SMITH, Greta - ga",
      "SMITH, Gus - ggf",
      "SMITH, John - f",
      "SMITH, John - i",
      "SMITH, Ned - n",
      "SMITH, Paul - c",
      "SMITH, Tom - c",
      "SMITH, Uri - u",
      "SMITHSON, Ann - m",
      "WEST, Grace - gm",
  };
}

TEST(RelativesReportTest, SmithFamilyToTheReportFile) {
  ReportFixture f;
  f.Write(SmithFamily());
  f.memory.Put(kReportFile, "an earlier report\r\n");
  ReportResult result = f.Run(1, OutputDestination::File);
  EXPECT_EQ(result.outcome, ReportOutcome::Written) << result.message;
  EXPECT_EQ(f.ReportText(), "an earlier report\r\n" + Join(SmithReport()));
  EXPECT_TRUE(f.printer.jobs().empty());
  f.ExpectDirectoryUntouched();
  // The screen ends with the index; row 25 keeps the prompt.
  const ScreenBuffer& screen = f.console.screen();
  EXPECT_EQ(screen.TrimmedRow(23), "WEST, Grace - gm");
  EXPECT_EQ(screen.TrimmedRow(22), "SMITHSON, Ann - m");
  EXPECT_EQ(screen.TrimmedRow(25), Blanks(24) + "Hit any key to quit");
}

// Every index entry names whose line it is, through the sort: the entry
// "SMITH, John - f" of the father and "SMITH, John - i" of the starting
// individual sort next to each other and keep their own RINs.
TEST(RelativesReportTest, EachIndexEntryKeepsItsRin) {
  ReportFixture f;
  f.Write(SmithFamily());
  ASSERT_EQ(f.Run(1, OutputDestination::Screen).outcome, ReportOutcome::Written);
  std::map<std::int32_t, std::string> shown;  // RIN: the name line
  std::vector<IndexEntryEvent> entries;
  for (const ReportEvent& event : f.events.events()) {
    if (const auto* title = std::get_if<TitleEvent>(&event)) shown[title->rin] = title->name.text;
    if (const auto* line = std::get_if<RelativeEvent>(&event)) shown[line->rin] = line->text.text;
    if (const auto* entry = std::get_if<IndexEntryEvent>(&event)) entries.push_back(*entry);
  }
  const std::vector<std::string> report = SmithReport();
  const auto heading = std::find(report.begin(), report.end(), Blanks(34) + "Index of Names");
  ASSERT_NE(heading, report.end());
  const std::vector<std::string> index(heading + 2, report.end());
  ASSERT_EQ(entries.size(), index.size());
  std::set<std::int32_t> rins;
  for (std::size_t n = 0; n < entries.size(); ++n) {
    const IndexEntryEvent& entry = entries[n];
    EXPECT_EQ(entry.line.text, index[n]);
    rins.insert(entry.rin);
    // "SURNAME, Given - code" belongs to the line "Given SURNAME ...".
    const std::string& text = entry.line.text;
    const std::size_t comma = text.find(", ");
    const std::string surname = text.substr(0, comma);
    const std::string given = text.substr(comma + 2, text.find(" - ") - comma - 2);
    EXPECT_EQ(entry.line.surnameLength, surname.size()) << text;
    EXPECT_EQ(shown[entry.rin].rfind(given + " " + surname, 0), 0u) << text << " / " << entry.rin;
  }
  EXPECT_EQ(rins.size(), shown.size());  // everyone once
}

// With the living hidden (the report's date is 1991): Bob, born 1920, and
// Abe, with no dates, are "Living LEE" without years, and the index sorts
// them by what it shows; Cy, born 121 years before, and Dan, who died, are
// shown as stored, and so is Ann, the starting individual, though living.
TEST(RelativesReportTest, LivingRelativesAreHiddenButNotTheStartingIndividual) {
  DatabaseBuilder db;
  auto ann = db.Person("Ann", "Lee", 'F').Born(1950);  // 1
  auto bob = db.Person("Bob", "Lee", 'M').Born(1920);  // 2
  auto cy = db.Person("Cy", "Zed", 'F').Born(1870);    // 3
  auto abe = db.Person("Abe", "Lee", 'M');             // 4
  auto dan = db.Person("Dan", "Lee", 'M').Died(1980);  // 5
  db.Marriage(bob, cy, {ann});
  db.Marriage(0, ann, {dan, abe});
  ReportFixture f;
  f.Write(db);
  f.settings.hideLiving = true;
  ASSERT_EQ(f.Run(1, OutputDestination::File).outcome, ReportOutcome::Written);
  EXPECT_EQ(f.ReportText(), Join({
                                Blanks(24) + "Relatives of Ann LEE  03-07-1991",
                                "",
                                Blanks(36) + "Children",
                                "",
                                "     4.  Living LEE",
                                "     5.  Dan LEE (1980)",
                                "",
                                "There are 2 Children",
                                "",
                                Blanks(36) + "Parents",
                                "",
                                "     2.  Living LEE",
                                "     3.  Cy ZED (1870-)",
                                "",
                                "There are 2 Parents",
                                "",
                                Blanks(34) + "Index of Names",
                                "",
                                "LEE, Ann - i",
                                "LEE, Dan - c",
                                "LEE, Living - c",
                                "LEE, Living - f",
                                "ZED, Cy - m",
                            }));
  // Nothing else hides a name.
  f.settings.hideLiving = false;
  (void)f.memory.Remove(kReportFile);
  ASSERT_EQ(f.Run(1, OutputDestination::File).outcome, ReportOutcome::Written);
  EXPECT_NE(f.ReportText().find("     2.  Bob LEE (1920-)\r\n"), std::string::npos);
}

TEST(RelativesReportTest, ScreenAloneWritesNoFileAndNoPrinter) {
  ReportFixture f;
  f.Write(SmithFamily());
  EXPECT_EQ(f.Run(1, OutputDestination::Screen).outcome, ReportOutcome::Written);
  EXPECT_FALSE(f.memory.Exists(kReportFile));
  EXPECT_TRUE(f.printer.jobs().empty());
  EXPECT_EQ(f.console.screen().TrimmedRow(23), "WEST, Grace - gm");
  f.ExpectDirectoryUntouched();
}

// The title shows before the walk and the last section before the index
// is sorted, not only when the next key is asked for.
TEST(RelativesReportTest, TheScreenIsShownBeforeEachLongStep) {
  ReportFixture f;
  f.Write(SmithFamily());
  ASSERT_EQ(f.Run(1, OutputDestination::Screen).outcome, ReportOutcome::Written);
  const std::vector<ScreenBuffer>& flushed = f.console.flushedScreens();
  ASSERT_EQ(flushed.size(), 2u);
  auto shows = [](const ScreenBuffer& screen, const std::string& text) {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (screen.TrimmedRow(row) == text) return true;
    }
    return false;
  };
  const std::string title = SmithReport()[0];
  EXPECT_TRUE(shows(flushed[0], title));
  EXPECT_FALSE(shows(flushed[0], Blanks(36) + "Children"));
  EXPECT_TRUE(shows(flushed[1], "There are 1 Second Cousins"));
  EXPECT_FALSE(shows(flushed[1], Blanks(34) + "Index of Names"));
}

TEST(RelativesReportTest, TwoReportsAppendOneAfterTheOther) {
  ReportFixture f;
  f.Write(SmithFamily());
  ASSERT_EQ(f.Run(1, OutputDestination::File).outcome, ReportOutcome::Written);
  ASSERT_EQ(f.Run(1, OutputDestination::File).outcome, ReportOutcome::Written);
  EXPECT_EQ(f.ReportText(), Join(SmithReport()) + Join(SmithReport()));
}

// A caller keeps one workspace for report after report: each report gives
// back the array its index took, so more reports than there are array
// slots all get their index.
TEST(RelativesReportTest, OneWorkspaceServesMoreReportsThanThereAreArraySlots) {
  ReportFixture f;
  f.Write(SmithFamily());
  for (int run = 0; run <= kArraySlotCount; ++run) {
    (void)f.memory.Remove(kReportFile);  // absent on the first run
    ASSERT_EQ(f.Run(1, OutputDestination::File).outcome, ReportOutcome::Written) << run;
    EXPECT_EQ(f.workspace.arrays.FreeSlots(), kArraySlotCount) << run;
  }
  EXPECT_EQ(f.ReportText(), Join(SmithReport()));
}

TEST(RelativesReportTest, GenerationWhoseParentsWereAllListedBefore) {
  ReportFixture f;
  f.Write(HoltFamily());
  ASSERT_EQ(f.Run(1, OutputDestination::File).outcome, ReportOutcome::Written);
  EXPECT_EQ(f.ReportText(), Join(HoltLines()));
}

// The printed report: compressed print, top margin 6, left margin 5, the
// index from a new page under its heading, a form feed at the end.
TEST(RelativesReportTest, HoltFamilyOnThePrinter) {
  ReportFixture f;
  f.Write(HoltFamily());
  f.settings.page.compressed = -1;
  f.settings.page.leftMargin = 5;
  ASSERT_EQ(f.Run(1, OutputDestination::Printer).outcome, ReportOutcome::Written);

  auto printed = [](const std::string& line) {
    return line.empty() ? std::string("\r\n") : Blanks(5) + line + "\r\n";
  };
  std::string expected = "\x0F" + std::string("\r\n\r\n\r\n\r\n\r\n\r\n");
  for (const std::string& line : HoltReportLines()) expected += printed(line);
  expected += "\x12";
  expected += "\x0C\r\n\r\n\r\n\r\n\r\n\r\n";
  expected += "\r\n" + printed(Blanks(34) + "Index of Names") + "\r\n";
  for (const std::string& line : HoltIndexLines()) expected += printed(line);
  expected += "\x0C\r\n";
  ASSERT_EQ(f.printer.jobs().size(), 1u);
  EXPECT_EQ(f.printer.jobs()[0], expected);
  EXPECT_FALSE(f.printer.open());
  EXPECT_FALSE(f.memory.Exists(kReportFile));
}

// A printer that takes PDF gets the report's printed pages as one
// document, sent when the report ends.
TEST(RelativesReportTest, PrinterThatTakesPdfGetsOneDocument) {
  ReportFixture f;
  f.Write(HoltFamily());
  MemoryPrinter pdf(PrinterFormat::Pdf);
  f.settings.destination = OutputDestination::Printer;
  ReportOutputs file(f.memory, kReportFile, pdf, f.settings);
  const auto form = FormOf(f.memory, kDir);
  ReportTargets targets{f.console, *form, f.clock, file.Chosen()};
  ASSERT_EQ(RunRelativesReport(targets, 1, f.settings, f.workspace).outcome,
            ReportOutcome::Written);
  ASSERT_EQ(pdf.jobs().size(), 1u);
  EXPECT_EQ(pdf.jobs()[0].rfind("%PDF-", 0), 0u);
  EXPECT_FALSE(pdf.open());
}

// The same bytes reach a printer that is a file, as one job.
TEST(RelativesReportTest, PrinterThatIsAFileGetsTheSameBytes) {
  ReportFixture f;
  f.Write(HoltFamily());
  f.settings.page.compressed = -1;
  f.settings.page.leftMargin = 5;
  ASSERT_EQ(f.Run(1, OutputDestination::Printer).outcome, ReportOutcome::Written);

  TempDir dir;
  RealPrinter printer(dir.prefix() + "LPT1");
  f.settings.destination = OutputDestination::Printer;
  ReportOutputs file(f.memory, kReportFile, printer, f.settings);
  const auto form = FormOf(f.memory, kDir);
  ReportTargets targets{f.console, *form, f.clock, file.Chosen()};
  ASSERT_EQ(RunRelativesReport(targets, 1, f.settings, f.workspace).outcome,
            ReportOutcome::Written);
  std::FILE* printed = std::fopen((dir.prefix() + "LPT1").c_str(), "rb");
  ASSERT_NE(printed, nullptr);
  std::string bytes;
  for (int c; (c = std::fgetc(printed)) != EOF;) bytes.push_back(static_cast<char>(c));
  std::fclose(printed);
  EXPECT_EQ(bytes, f.printer.jobs()[0]);
}

TEST(RelativesReportTest, NoFamilyGivesTheTitleAndAOneLineIndex) {
  ReportFixture f;
  DatabaseBuilder db;
  db.Person("Hans", "Solo", 'M').Title("Jr");
  db.Person("Lea", "Organa", 'F');
  f.Write(db);
  ASSERT_EQ(f.Run(1, OutputDestination::File).outcome, ReportOutcome::Written);
  EXPECT_EQ(f.ReportText(), Join({Blanks(21) + "Relatives of Hans SOLO Jr  03-07-1991", "",
                                  Blanks(34) + "Index of Names", "", "SOLO, Hans Jr - i"}));
}

// Max DOE has 40 children by his first wife and 25 by his second: every
// one is listed (first marriage first, each from the last link back), and
// the printed pages turn at the bottom margin in the report and the index.
TEST(RelativesReportTest, LargeFamiliesAreListedWholeAcrossPages) {
  ReportFixture f;
  DatabaseBuilder db;
  auto max = db.Person("Max", "Doe", 'M');
  auto kay = db.Person("Kay", "Roe", 'F');
  auto lou = db.Person("Lou", "Poe", 'F');
  std::vector<std::int32_t> first, second;
  auto given = [](char letter, int n) {
    return std::string(1, letter) + (n < 10 ? "0" : "") + std::to_string(n);
  };
  for (int n = 1; n <= 40; ++n) first.push_back(db.Person(given('K', n), "Doe", 'F'));
  for (int n = 1; n <= 25; ++n) second.push_back(db.Person(given('L', n), "Doe", 'M'));
  db.Marriage(max, kay, first);
  db.Marriage(max, lou, second);
  f.Write(db);
  ASSERT_EQ(f.Run(1, OutputDestination::Printer).outcome, ReportOutcome::Written);

  // Children: RINs 4 to 43 by the first marriage, 44 to 68 by the second.
  std::vector<std::string> lines;
  for (int n = 40; n >= 1; --n) lines.push_back(RelativeLine(3 + n, given('K', n) + " DOE"));
  for (int n = 25; n >= 1; --n) lines.push_back(RelativeLine(43 + n, given('L', n) + " DOE"));
  std::string page = "\x0C\r\n\r\n\r\n\r\n\r\n\r\n";
  std::string expected = "\r\n\r\n\r\n\r\n\r\n\r\n" + Blanks(24) +
                         "Relatives of Max DOE  03-07-1991\r\n" + "\r\n" + Blanks(36) +
                         "Children\r\n\r\n";
  // The title is line 7 and the heading ends on line 10, so the 50th child
  // brings the count to 60 and ends the page.
  for (int i = 0; i < 65; ++i) {
    expected += lines[static_cast<std::size_t>(i)] + "\r\n";
    if (i == 49) expected += page;
  }
  expected += "\r\nThere are 65 Children\r\n";
  expected += page + "\r\n" + Blanks(34) + "Index of Names\r\n\r\n";
  std::vector<std::string> index;
  for (int n = 1; n <= 40; ++n) index.push_back("DOE, " + given('K', n) + " - c");
  for (int n = 1; n <= 25; ++n) index.push_back("DOE, " + given('L', n) + " - c");
  index.push_back("DOE, Max - i");
  // The index counts from the top margin: its heading takes lines 7 to 9,
  // so its 51st line is the last of the page.
  for (int i = 0; i < 66; ++i) {
    expected += index[static_cast<std::size_t>(i)] + "\r\n";
    if (i == 50) expected += page;
  }
  expected += "\x0C\r\n";
  ASSERT_EQ(f.printer.jobs().size(), 1u);
  EXPECT_EQ(f.printer.jobs()[0], expected);

  // From a child's side: all 39 brothers and sisters of the same marriage.
  (void)f.memory.Remove(kReportFile);  // an earlier file report would be added to
  ASSERT_EQ(f.Run(4, OutputDestination::File).outcome, ReportOutcome::Written);
  EXPECT_NE(f.ReportText().find("\r\nThere are 39 Siblings\r\n"), std::string::npos);
}

// More than nineteen marriages: every one followed, in the order of the
// links.
TEST(RelativesReportTest, ManyMarriagesAreFollowedWhole) {
  ReportFixture f;
  DatabaseBuilder db;
  auto ben = db.Person("Ben", "Cox", 'M');  // 1
  std::vector<std::int32_t> children;
  for (int n = 1; n <= 22; ++n) {
    auto wife = db.Person("Wife", "Roe", 'F');  // 2n
    auto child = db.Person("Kid", "Cox", 'F');  // 2n + 1
    db.Marriage(ben, wife, {child});
    children.push_back(child);
  }
  f.Write(db);
  ASSERT_EQ(f.Run(1, OutputDestination::File).outcome, ReportOutcome::Written);
  std::string lines;
  for (std::int32_t child : children) lines += RelativeLine(child, "Kid COX") + "\r\n";
  EXPECT_NE(f.ReportText().find(Blanks(36) + "Children\r\n\r\n" + lines +
                                "\r\nThere are 22 Children\r\n"),
            std::string::npos);
}

// Parents' marriage with neither father nor mother: no Parents heading, no
// Siblings, although the marriage has another child.
TEST(RelativesReportTest, MarriageWithoutParentsGivesNoSiblings) {
  ReportFixture f;
  DatabaseBuilder db;
  auto amy = db.Person("Amy", "Orr", 'F');
  auto bob = db.Person("Bob", "Orr", 'M');
  db.Marriage(0, 0, {amy, bob});
  f.Write(db);
  ASSERT_EQ(f.Run(1, OutputDestination::File).outcome, ReportOutcome::Written);
  EXPECT_EQ(f.ReportText(), Join({Blanks(24) + "Relatives of Amy ORR  03-07-1991", "",
                                  Blanks(34) + "Index of Names", "", "ORR, Amy - i"}));
}

// Seen while a message awaits its key: row 23 and its colours.
struct PeekingConsole : MemoryConsole {
  KeyCode WaitKey() override {
    row = screen().TrimmedRow(23);
    foreground = screen().At(23, 1).foreground;
    background = screen().At(23, 1).background;
    ++waits;
    return kKeyEnter;
  }
  std::string row;
  int foreground = 0;
  int background = 0;
  int waits = 0;
};

TEST(RelativesReportTest, DeletedStartingIndividualGetsTheMessageOnly) {
  ReportFixture f;
  DatabaseBuilder db;
  db.Person("Ann", "Lee", 'F');
  db.Deleted();
  f.Write(db);
  for (OutputDestination destination : {OutputDestination::Printer, OutputDestination::File}) {
    PeekingConsole console;
    f.settings.destination = destination;
    ReportOutputs file(f.memory, kReportFile, f.printer, f.settings);
    const auto form = FormOf(f.memory, kDir);
    ReportTargets targets{console, *form, f.clock, file.Chosen()};
    ReportResult result = RunRelativesReport(targets, 2, f.settings, f.workspace);
    EXPECT_EQ(result.outcome, ReportOutcome::Deleted);
    EXPECT_EQ(console.waits, 1);
    EXPECT_EQ(console.row, "Individual record is deleted.  Hit <Enter>");
    EXPECT_EQ(console.foreground, 14);
    EXPECT_EQ(console.background, 4);
    EXPECT_EQ(console.screen().TrimmedRow(23), "");
    EXPECT_EQ(console.screen().foreground(), 7);
    EXPECT_EQ(console.screen().background(), 1);
  }
  EXPECT_TRUE(f.printer.jobs().empty());
  EXPECT_FALSE(f.memory.Exists(kReportFile));
  f.ExpectDirectoryUntouched();
}

TEST(RelativesReportTest, StartingRinOutsideTheDatabaseIsRefused) {
  ReportFixture f;
  f.Write(HoltFamily());
  f.settings.destination = OutputDestination::File;
  ReportOutputs file(f.memory, kReportFile, f.printer, f.settings);
  for (std::int32_t rin : {0, -1, 8, 40000}) {
    PeekingConsole console;
    const auto form = FormOf(f.memory, kDir);
    ReportTargets targets{console, *form, f.clock, file.Chosen()};
    ReportResult result = RunRelativesReport(targets, rin, f.settings, f.workspace);
    EXPECT_EQ(result.outcome, ReportOutcome::NoSuchIndividual) << rin;
    EXPECT_EQ(result.message, "RINs must be between 1 and 7");
    EXPECT_EQ(console.row, "RINs must be between 1 and 7 .  Hit <Enter>");
  }
  EXPECT_FALSE(f.memory.Exists(kReportFile));
}

// Files an older version left with the names of its work files are
// neither read nor touched.
TEST(RelativesReportTest, OldWorkFilesInTheDirectoryAreLeftAlone) {
  ReportFixture f;
  f.Write(HoltFamily());
  f.memory.Put(kDir + "KS.IDX", "AARON, Old - i\r\nAAVIK, Old - f\r\n");
  f.memory.Put(kDir + "CHILDREN.DAT", " 5 \r\n");
  f.memory.Put(kDir + "PARENTS.DAT", " 6 \r\n");
  f.memory.Put(kDir + "AUNTS.DAT", " 4 \r\n");
  f.memory.Put(kDir + "COUSINS.DAT", " 4 \r\n");
  ASSERT_EQ(f.Run(1, OutputDestination::File).outcome, ReportOutcome::Written);
  EXPECT_EQ(f.ReportText().find("AA"), std::string::npos);
  EXPECT_NE(f.ReportText().find("\r\nHOLT, Abel - f\r\n"), std::string::npos);
  f.ExpectDirectoryUntouched();
  EXPECT_EQ(f.memory.Get(kDir + "CHILDREN.DAT"), " 5 \r\n");
}

// A database on read-only media reports as any other, with nothing
// written anywhere but the report file.
TEST(RelativesReportTest, ReadOnlyDatabaseDirectoryReportsInFull) {
  ReportFixture alone;
  alone.Write(HoltFamily());
  ASSERT_EQ(alone.Run(1, OutputDestination::File).outcome, ReportOutcome::Written);
  ReportFixture f;
  f.Write(HoltFamily());
  f.memory.Put("C:\\OUT\\PRINT.DAT", "");
  ReadOnlyFileSystem files(f.memory, kDir);
  f.settings.destination = OutputDestination::File;
  ReportOutputs reportFile(files, "C:\\OUT\\PRINT.DAT", f.printer, f.settings);
  const auto form = FormOf(files, kDir);
  ReportTargets targets{f.console, *form, f.clock, reportFile.Chosen()};
  ReportResult result = RunRelativesReport(targets, 1, f.settings, f.workspace);
  EXPECT_EQ(result.outcome, ReportOutcome::Written) << result.message;
  std::string text = f.memory.Get("C:\\OUT\\PRINT.DAT");
  EXPECT_EQ(text, alone.ReportText());
  EXPECT_NE(text.find("RUSH, Eva - gm\r\n"), std::string::npos);
  EXPECT_EQ(f.memory.Stat("C:\\TEMP"), EntryKind::None);
}

// A key pressed while the walk runs: the report stops before its index,
// nothing is left in the database directory, and the printer's page is
// ended.
TEST(RelativesReportTest, KeyPressedDuringTheWalkAbandonsTheReport) {
  bool reachedTheEnd = false;
  for (int polls = 0; polls < 100 && !reachedTheEnd; ++polls) {
    ReportFixture f;
    f.Write(SmithFamily());
    f.console.PushKeyAfterPolls('q', polls);
    ReportResult result = f.Run(1, OutputDestination::Printer);
    if (result.outcome == ReportOutcome::Written) {
      // The key came after the last check: it is still waiting.
      EXPECT_FALSE(f.console.scriptEmpty());
      EXPECT_GT(polls, 30);
      reachedTheEnd = true;
      continue;
    }
    ASSERT_EQ(result.outcome, ReportOutcome::Abandoned) << polls;
    EXPECT_TRUE(f.console.scriptEmpty()) << polls;
    f.ExpectDirectoryUntouched();
    if (polls < 2) {
      // Before the title: no print job at all.
      EXPECT_TRUE(f.printer.jobs().empty()) << polls;
      continue;
    }
    ASSERT_EQ(f.printer.jobs().size(), 1u) << polls;
    const std::string& job = f.printer.jobs()[0];
    EXPECT_EQ(job.find("Index of Names"), std::string::npos) << polls;
    EXPECT_EQ(job.substr(job.size() - 3), "\x0C\r\n") << polls;
    EXPECT_FALSE(f.printer.open());
  }
  EXPECT_TRUE(reachedTheEnd);
}

// A family whose RINs and marriage numbers lie beyond 16 bits, in a form
// made from tables (as a GEDCOM gives one): every link is followed, the
// flags cover every RIN, and the lines keep their six-column RIN field.
FamilyForm WideFamily() {
  FamilyForm::Table<NameRecord> names;
  names.records.resize(1);
  for (const char* text : {"Ash", "Dad", "Mum", "Kit", "Lu", "Gran", "Sis"}) {
    NameRecord node;
    node.text = text;
    names.records.push_back(node);
  }
  enum { kAsh = 1, kDadName, kMumName, kKitName, kLuName, kGranName, kSisName };
  FamilyForm::Table<IndividualRecord> people;
  people.records.resize(40001);
  auto person = [&](std::int32_t rin, RecordNumber given, char sex) -> IndividualRecord& {
    IndividualRecord& record = people.records[static_cast<std::size_t>(rin)];
    record.surname = kAsh;
    record.given1 = given;
    record.sex = sex;
    return record;
  };
  IndividualRecord& dad = person(40000, kDadName, 'M');
  dad.firstMarriage = 34000;
  dad.parentsMarriage = 37000;
  person(39999, kMumName, 'F').firstMarriage = 34000;
  IndividualRecord& kit = person(35000, kKitName, 'M');
  kit.parentsMarriage = 34000;
  kit.nextSibling = 33000;
  person(33000, kLuName, 'F').parentsMarriage = 34000;
  person(36000, kGranName, 'F').firstMarriage = 37000;
  IndividualRecord& sis = person(38000, kSisName, 'F');
  sis.parentsMarriage = 37000;
  sis.nextSibling = 40000;
  dad.nextSibling = 0;
  FamilyForm::Table<MarriageRecord> marriages;
  marriages.records.resize(37001);
  marriages.records[34000] = MarriageRecord{40000, 39999, 35000};
  marriages.records[37000] = MarriageRecord{0, 36000, 38000};
  return FamilyForm(std::move(people), std::move(marriages), std::move(names));
}

// The report of Dad in the wide family; `individualCount` as its header
// would say.
std::string WideReport(const FamilyForm& form, std::int32_t individualCount) {
  OutputSettings settings;
  settings.individualCount = individualCount;
  settings.marriageCount = 37000;
  settings.destination = OutputDestination::File;
  MemoryConsole console;
  FixedClock clock{CalendarDate{3, 7, 1991}};
  MemoryDestination file;
  TextSink text(file, kCp437Text);
  ReportTargets targets{console, form, clock, &text};
  ReportWorkspace workspace;
  EXPECT_EQ(RunRelativesReport(targets, 40000, settings, workspace).outcome,
            ReportOutcome::Written);
  return file.bytes();
}

TEST(RelativesReportTest, RinsAndMarriagesBeyondSixteenBits) {
  const FamilyForm form = WideFamily();
  auto expected = [](const std::string& lead) {
    return Join({Blanks(24) + "Relatives of Dad ASH  03-07-1991",
                 "",
                 Blanks(36) + "Children",
                 "",
                 lead + "33000.  Lu ASH",
                 lead + "35000.  Kit ASH",
                 "",
                 "There are 2 Children",
                 "",
                 Blanks(36) + "Parents",
                 "",
                 lead + "36000.  Gran ASH",
                 "",
                 "There are 1 Parents",
                 "",
                 Blanks(36) + "Siblings",
                 "",
                 lead + "38000.  Sis ASH",
                 "",
                 "There are 1 Siblings",
                 "",
                 Blanks(34) + "Index of Names",
                 "",
                 "ASH, Dad - i",
                 "ASH, Gran - m",
                 "ASH, Kit - c",
                 "ASH, Lu - c",
                 "ASH, Sis - s"});
  };
  EXPECT_EQ(WideReport(form, 40000), expected(" "));
  // A database that numbers a million people: every line's RIN field has
  // the seven columns its highest RIN needs.
  EXPECT_EQ(WideReport(form, 1000000), expected("  "));
}

// With no screen (a headless run) nothing is drawn on the console, and
// the output has the whole report.
TEST(RelativesReportTest, AReportWithNoScreenDrawsNothingThere) {
  ReportFixture f;
  f.Write(SmithFamily());
  f.settings.destination = OutputDestination::File;
  MemoryDestination file;
  TextSink text(file, kCp437Text);
  const auto form = FormOf(f.memory, kDir);
  ReportTargets targets{f.console, *form, f.clock, &text, nullptr, false};
  ASSERT_EQ(RunRelativesReport(targets, 1, f.settings, f.workspace).outcome,
            ReportOutcome::Written);
  EXPECT_EQ(file.bytes(), Join(SmithReport()));
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(f.console.screen().TrimmedRow(row), "") << row;
  }
}

// Damaged links: chains that come back on themselves end there, numbers
// outside the database (negative 16-bit patterns included) are no links.
TEST(RelativesReportTest, DamagedLinksEndTheirChains) {
  DatabaseBuilder db;
  auto dad = db.Person("Dad", "Ash", 'M');  // 1
  auto amy = db.Person("Amy", "Ash", 'F');  // 2
  auto bea = db.Person("Bea", "Ash", 'F');  // 3
  auto cid = db.Person("Cid", "Ash", 'M');  // 4
  auto mum = db.Person("Mum", "Elm", 'F');  // 5
  db.Marriage(dad, mum, {amy, bea, cid});   // 1
  db.Marriage(dad, 0, {});                  // 2
  PafDatabase database;
  ASSERT_TRUE(db.Build(&database).ok());
  // Cid's sibling link goes back to Amy; Dad's second marriage leads back
  // to his first; Mum's next marriage is a negative 16-bit pattern; Bea's
  // first marriage is past the count.
  database.individuals[3].nextSibling = 2;
  database.marriages[1].husbandNextMarriage = 1;
  database.marriages[0].wifeNextMarriage = -3;
  database.individuals[2].firstMarriage = 99;
  ReportFixture f;
  f.Write(database);
  ASSERT_EQ(f.Run(1, OutputDestination::File).outcome, ReportOutcome::Written);
  EXPECT_EQ(f.ReportText(),
            Join({Blanks(24) + "Relatives of Dad ASH  03-07-1991", "", Blanks(36) + "Children", "",
                  "     4.  Cid ASH", "     3.  Bea ASH", "     2.  Amy ASH", "",
                  "There are 3 Children", "", Blanks(34) + "Index of Names", "", "ASH, Amy - c",
                  "ASH, Bea - c", "ASH, Cid - c", "ASH, Dad - i"}));

  // A header that claims more individuals than RINs can name.
  database.individualCount = 70000;
  database.individuals[3].nextSibling = -2;
  ReportFixture big;
  big.Write(database);
  EXPECT_EQ(big.settings.individualCount, 70000);
  ASSERT_EQ(big.Run(5, OutputDestination::File).outcome, ReportOutcome::Written);
  EXPECT_NE(big.ReportText().find("\r\n     2.  Amy ASH\r\n\r\nThere are 3 Children\r\n"),
            std::string::npos);
}

// Every operation on the report's own file (its opening, each write, its
// closing) fails in turn: once, and from there on as a disk that stays
// full. Each run ends in order with a one-line message, told once, and
// the report file holds a beginning of the report.
TEST(RelativesReportFailureTest, EveryFileOperationFailingInTurn) {
  const std::string expected = Join(SmithReport());
  for (bool persistent : {false, true}) {
    bool clean = false;
    for (int failAt = 1; !clean && failAt < 5000; ++failAt) {
      ReportFixture f;
      f.Write(SmithFamily());
      FaultyFileSystem faulty(f.memory, failAt, persistent);
      DatabaseApartFileSystem files(f.memory, faulty);
      PeekingConsole console;
      f.settings.destination = OutputDestination::File;
      ReportOutputs reportFile(files, kReportFile, f.printer, f.settings);
      const auto form = FormOf(f.memory, kDir);
      ReportTargets targets{console, *form, f.clock, reportFile.Chosen()};
      ReportResult result = RunRelativesReport(targets, 1, f.settings, f.workspace);
      const std::string text = f.ReportText();
      SCOPED_TRACE("fail at " + std::to_string(failAt) + (persistent ? " and on" : ""));
      clean = !faulty.faulted();
      if (result.outcome == ReportOutcome::Written) {
        EXPECT_EQ(text, expected);
        EXPECT_EQ(console.waits, 0);
      } else {
        ASSERT_EQ(result.outcome, ReportOutcome::Failed);
        EXPECT_TRUE(FaultyFileSystem::IsInjected(Status::Failure(result.message)))
            << result.message;
        EXPECT_EQ(result.message.find('\n'), std::string::npos);
        EXPECT_EQ(console.waits, 1);
        EXPECT_NE(console.row.find("Hit <Enter>"), std::string::npos);
        EXPECT_EQ(expected.compare(0, text.size(), text), 0) << text;
        // A whole report fails only in the closing of its file, the last
        // operation.
        if (text == expected) {
          EXPECT_EQ(failAt, faulty.operations());
        }
      }
    }
    EXPECT_TRUE(clean);
  }
}

// A printer that fails its nth write (or its opening, or the end of the
// job) ends the report in order, with the job closed.
class FailingPrinter : public MemoryPrinter {
 public:
  Status Open() override {
    if (failOpen) return Status::Failure("printer is off line");
    return MemoryPrinter::Open();
  }
  Status Write(std::string_view bytes) override {
    if (++writes == failAt) return Status::Failure("out of paper");
    return MemoryPrinter::Write(bytes);
  }
  Status Close() override {
    (void)MemoryPrinter::Close();  // closing memory cannot fail
    return failClose ? Status::Failure("lp: exit status 1") : Status::Ok();
  }
  bool failOpen = false;
  bool failClose = false;
  int failAt = 0;
  int writes = 0;
};

TEST(RelativesReportFailureTest, PrinterFailingAtEveryWrite) {
  for (int failAt = 1;; ++failAt) {
    ReportFixture f;
    f.Write(HoltFamily());
    FailingPrinter printer;
    printer.failAt = failAt;
    PeekingConsole console;
    f.settings.destination = OutputDestination::Printer;
    ReportOutputs file(f.memory, kReportFile, printer, f.settings);
    const auto form = FormOf(f.memory, kDir);
    ReportTargets targets{console, *form, f.clock, file.Chosen()};
    ReportResult result = RunRelativesReport(targets, 1, f.settings, f.workspace);
    EXPECT_FALSE(printer.open());
    f.ExpectDirectoryUntouched();
    if (printer.writes < failAt) {
      EXPECT_EQ(result.outcome, ReportOutcome::Written);
      EXPECT_GT(failAt, 10);
      break;
    }
    EXPECT_EQ(result.outcome, ReportOutcome::Failed) << failAt;
    EXPECT_EQ(result.message, "Printer: out of paper");
    EXPECT_EQ(console.row, "Printer: out of paper.  Hit <Enter>");
    // Nothing more is sent once the printer failed.
    EXPECT_EQ(printer.writes, failAt);
  }
}

TEST(RelativesReportFailureTest, PrinterThatCannotBeOpenedOrClosed) {
  for (bool failOpen : {true, false}) {
    ReportFixture f;
    f.Write(HoltFamily());
    FailingPrinter printer;
    printer.failOpen = failOpen;
    printer.failClose = !failOpen;
    PeekingConsole console;
    f.settings.destination = OutputDestination::Printer;
    ReportOutputs file(f.memory, kReportFile, printer, f.settings);
    const auto form = FormOf(f.memory, kDir);
    ReportTargets targets{console, *form, f.clock, file.Chosen()};
    ReportResult result = RunRelativesReport(targets, 1, f.settings, f.workspace);
    EXPECT_EQ(result.outcome, ReportOutcome::Failed);
    EXPECT_EQ(result.message,
              failOpen ? "Printer: printer is off line" : "Printer: lp: exit status 1");
    if (failOpen) {
      EXPECT_EQ(printer.writes, 0);
      EXPECT_TRUE(printer.jobs().empty());
    } else {
      // The whole job was sent, its form feed last.
      ASSERT_EQ(printer.jobs().size(), 1u);
      EXPECT_EQ(printer.jobs()[0].substr(printer.jobs()[0].size() - 3), "\x0C\r\n");
    }
    f.ExpectDirectoryUntouched();
  }
}

}  // namespace
}  // namespace kinspan
