/*
 * Checks the direct opening of a GEDCOM file against the route through an imported database, and
 * then its own promises. ExpectSameAsImported imports a text into a file system in memory, decodes
 * the resulting database and compares it with the form read straight from the same text, for whole
 * samples and for samples read in parts. The remaining tests build small or very large texts to
 * pin down how RINs are chosen, what happens beyond the import's limits, and which files are
 * refused with which reason.
 */
#include "import/gedcom_family_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/database_snapshot.h"
#include "database/readers.h"
#include "database/record_count.h"
#include "host/memory_file_system.h"
#include "import/gedcom_lines.h"
#include "import/import_job.h"

namespace kinspan {
namespace {

const std::string kGed = "C:\\IN\\TREE.GED";
const std::string kDir = "C:\\DB\\";

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string, which is why a caller may check that it exists first.
std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> Listed(const WarningLog& warnings) {
  std::vector<std::string> lines;
  for (const ImportWarning& warning : warnings.warnings()) lines.push_back(FormatWarning(warning));
  return lines;
}

// The GEDCOM opened directly holds what its imported database's files
// hold: every record, every name node's text, every look-up of a name
// (in its own case and in others), the headers' counts and the warnings.
void ExpectSameAsImported(const std::string& text, const GedcomReadOptions& options) {
  // The import always runs with its default options, and `options` reach only the direct reading.
  // Every way of splitting the file is therefore held to the same reference.
  MemoryFileSystem files;
  files.Put(kGed, text);
  ImportReport report = ImportGedcomFile(files, kGed, kDir, {});
  ASSERT_TRUE(report.status.ok()) << report.status.message();
  std::shared_ptr<const DatabaseSnapshot> snapshot;
  ASSERT_TRUE(DatabaseSnapshot::Take(files, kDir, &snapshot).ok());
  const FamilyForm imported = DecodeFamilyForm(*snapshot);

  Result<OpenedGedcom> opened = LoadGedcomFamilyForm(text, kGed, options);
  ASSERT_TRUE(opened.ok()) << opened.status().message();
  const FamilyForm& form = *opened.value().form;
  ASSERT_EQ(form.individualsHeld(), imported.individualsHeld());
  ASSERT_EQ(form.marriagesHeld(), imported.marriagesHeld());
  // A count that cannot be read becomes -1, which no real count equals, so the comparison fails
  // instead of passing by chance.
  EXPECT_EQ(opened.value().individualCount,
            ReadRecordCount(files, kDir, kIndividualFile).value_or(-1));
  EXPECT_EQ(opened.value().marriageCount, ReadRecordCount(files, kDir, kMarriageFile).value_or(-1));
  // Runs from 0 to one past the last record, so that the header's slot and the first number out of
  // range must also answer alike.
  for (std::int32_t rin = 0; rin <= form.individualsHeld() + 1; ++rin) {
    ASSERT_EQ(form.Individual(rin), imported.Individual(rin)) << "RIN " << rin;
  }
  for (std::int32_t number = 0; number <= form.marriagesHeld() + 1; ++number) {
    ASSERT_EQ(form.Marriage(number), imported.Marriage(number)) << "marriage " << number;
  }
  std::vector<std::string> texts;
  // The name count is not asked for: the loop ends at the first empty text after node 0, whose own
  // text may be empty as it is the header's place. The comparison comes before the break, so a
  // form with more or fewer names fails at that node.
  for (std::int32_t node = 0;; ++node) {
    ASSERT_EQ(form.Name(node), imported.Name(node)) << "node " << node;
    if (node > 0 && imported.Name(node).empty()) break;
    texts.emplace_back(imported.Name(node));
  }
  // A look-up that finds nothing has to agree as well.
  texts.push_back("no such name");
  for (const std::string& name : texts) {
    // The same name in capitals and with a space after it shows that both forms fold case and
    // treat trailing blanks alike, whatever the answer is.
    for (const std::string& wanted : {name, UpperCase(name), name + " "}) {
      ASSERT_EQ(form.LookUpName(wanted), imported.LookUpName(wanted)) << wanted;
    }
  }
  // Compared as formatted lines, so the order of the warnings counts as well as their text.
  EXPECT_EQ(Listed(opened.value().warnings), Listed(report.gedcom.warnings));
}

std::vector<std::filesystem::path> SampleGedcoms() {
  std::vector<std::filesystem::path> paths{KINSPAN_SAMPLE_GEDCOM};
  for (const char* name : {"bronte.ged", "bach.ged", "kennedy.ged", "EnglishTudorRoyalFamily.ged",
                           "washington.ged"}) {
    paths.push_back(std::filesystem::path(KINSPAN_GEDCOM_TEST_DIR) / name);
  }
  return paths;
}

TEST(GedcomFamilyFormTest, EachSampleOpensAsItsImportedDatabase) {
  for (const std::filesystem::path& path : SampleGedcoms()) {
    SCOPED_TRACE(path.filename().string());
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    ExpectSameAsImported(ReadHostFile(path), {});
  }
}

// Read in many small parts on several threads, each file gives the same
// form: parts begin where records do and count their lines on.
TEST(GedcomFamilyFormTest, PartsReadTogetherAsTheWholeFile) {
  for (const std::filesystem::path& path : SampleGedcoms()) {
    // A size of 1 asks for far more parts than are allowed, so the cap of sixteen for each thread
    // decides: at most 48 with three threads.
    for (std::size_t partBytes : {1, 700, 5000}) {
      SCOPED_TRACE(path.filename().string() + " in parts of " + std::to_string(partBytes));
      ExpectSameAsImported(ReadHostFile(path), {.threads = 3, .partBytes = partBytes});
    }
  }
}

// The file's level-0 records, each with its lines.
std::vector<std::string> Records(const std::string& text) {
  std::vector<std::string> records;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The first line opens a record whatever its level, so that back() below has something to add
    // to.
    if (line.starts_with("0 ") || records.empty()) records.emplace_back();
    records.back() += line + "\n";
  }
  return records;
}

// Where the individuals come in the file does not change the records when
// their numbers are the RINs: each moves to its own place, and the RINs
// no one has (here the highest's last) stay deleted records.
TEST(GedcomFamilyFormTest, IndividualsInAnyOrderGetTheirOwnRins) {
  std::string text = ReadHostFile(KINSPAN_SAMPLE_GEDCOM);
  // RIN 400 lies well above the sample's highest, which leaves a run of numbers that no one has.
  text.insert(text.find("0 TRLR"), "0 @I400@ INDI\n1 NAME Last /One/\n");
  std::vector<std::string> records = Records(text);
  std::vector<std::string> people, others;
  // People are told from the rest by their level-0 line, which ends in INDI directly before the
  // line feed.
  for (const std::string& record : records) {
    (record.find(" INDI\n") != std::string::npos ? people : others).push_back(record);
  }
  ASSERT_EQ(people.size(), 360u);
  // Reversed, then every third one moved to the end.
  std::reverse(people.begin(), people.end());
  std::stable_partition(people.begin(), people.end(),
                        [&](const std::string& p) { return (&p - people.data()) % 3 != 0; });
  // The header has to stay first for the text to be a GEDCOM file. The other records follow the
  // people in their old order, so the marriages keep their numbers and can be compared directly.
  std::string shuffled = others.front();
  for (const std::string& person : people) shuffled += person;
  for (std::size_t i = 1; i < others.size(); ++i) shuffled += others[i];

  for (const GedcomReadOptions& options :
       {GedcomReadOptions{}, GedcomReadOptions{.threads = 3, .partBytes = 2000}}) {
    GedcomImport inOrder = ReadGedcom(text, {});
    GedcomImport moved = ReadGedcom(shuffled, options);
    ASSERT_TRUE(moved.status.ok()) << moved.status.message();
    EXPECT_TRUE(moved.rinsFromXrefs);
    // Slot 0 and RINs 1 to 400.
    ASSERT_EQ(moved.records.individuals.size(), 401u);
    EXPECT_EQ(moved.records.individuals, inOrder.records.individuals);
    EXPECT_EQ(moved.records.marriages, inOrder.records.marriages);
    // RIN 380 falls in the gap below 400, so its record is marked deleted.
    EXPECT_EQ(moved.records.individuals[380].sex, 'D');
  }
}

// The people have no SEX line, so a live record shows a blank sex where a gap shows 'D'.
std::string People(const std::vector<std::string>& xrefs) {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n";
  for (const std::string& xref : xrefs) text += "0 @" + xref + "@ INDI\n1 NAME A /B/\n";
  return text + "0 TRLR\n";
}

// Gives `count` names in all: I1 up to I<count - 1>, then I<last>. Numbered(3, 32767) is I1, I2,
// I32767.
std::vector<std::string> Numbered(int count, int last) {
  std::vector<std::string> xrefs;
  for (int n = 1; n < count; ++n) xrefs.push_back("I" + std::to_string(n));
  xrefs.push_back("I" + std::to_string(last));
  return xrefs;
}

// The @I<n>@ numbers stay the RINs up to 32,767 as kinspan-import keeps
// them, and beyond that in a file of more individuals up to twice their
// number; otherwise RINs follow the file.
TEST(GedcomFamilyFormTest, RinsKeepTheFilesNumbersWhileTheyAreInReach) {
  // `highest` is the last RIN in use. With 40000 people the reach is twice that, so 80000 is kept
  // and 80001 is not. With 20000 people the reach stays 32,767, so 40000 is refused although it is
  // exactly twice their number. A repeated number or an xref of another form also makes the RINs
  // follow the file.
  struct Case {
    std::vector<std::string> xrefs;
    bool numbered;
    std::int32_t highest;
  } cases[] = {
      {Numbered(3, 32767), true, 32767},
      {Numbered(3, 32768), false, 3},  // as kinspan-import numbers it
      {Numbered(20000, 40000), false, 20000},
      {{"I1", "I2", "I1"}, false, 3},
      {{"I1", "F2"}, false, 2},
      {Numbered(40000, 80000), true, 80000},
      {Numbered(40000, 80001), false, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xrefs.back() + " of " + std::to_string(c.xrefs.size()));
    GedcomImport read = ReadGedcom(People(c.xrefs), {});
    ASSERT_TRUE(read.status.ok()) << read.status.message();
    EXPECT_EQ(read.rinsFromXrefs, c.numbered);
    EXPECT_EQ(read.records.individualRecords(), c.highest);
    // This counts the people themselves, while individualRecords() above takes in the gaps: I1,
    // I2, I32767 are 3 people in 32767 records.
    EXPECT_EQ(read.records.individualCount, static_cast<std::int32_t>(c.xrefs.size()));
    const IndividualRecord& last = read.records.individuals[static_cast<std::size_t>(c.highest)];
    EXPECT_EQ(last.sex, ' ');
    // Numbers run unbroken only to size - 1 before the jump to the last, so the slot at `size` is
    // empty: for I1, I2, I32767 that is RIN 3.
    if (c.numbered) {
      EXPECT_EQ(read.records.individuals[c.xrefs.size()].sex, 'D');  // a gap below the highest
    }
  }
}

// More individuals, families and texts than a PAF database holds: the
// form takes them all, the import refuses them.
TEST(GedcomFamilyFormTest, AnySizeOpensWhereTheImportRefuses) {
  // Above the 32767 records a database can hold.
  constexpr int kPeople = 40000;
  std::string text = "0 HEAD\n1 CHAR UTF-8\n";
  // The people form one line of descent: person n is the husband of family n and a child of family
  // n - 1, so the first has no parents.
  for (int n = 1; n <= kPeople; ++n) {
    const std::string i = std::to_string(n);
    text += "0 @I" + i + "@ INDI\n1 NAME G" + i + " /S" + i + "/\n1 FAMS @F" + i + "@\n";
    text += n > 1 ? "1 FAMC @F" + std::to_string(n - 1) + "@\n" : "";
  }
  for (int n = 1; n <= kPeople; ++n) {
    const std::string i = std::to_string(n);
    // The family side repeats the same links, with person n + 1 as the child of family n and none
    // in the last. Both ends agree, which is why no warning is expected.
    text += "0 @F" + i + "@ FAM\n1 HUSB @I" + i + "@\n";
    text += n < kPeople ? "1 CHIL @I" + std::to_string(n + 1) + "@\n" : "";
  }
  text += "0 TRLR\n";
  Result<OpenedGedcom> opened = LoadGedcomFamilyForm(text, kGed);
  ASSERT_TRUE(opened.ok()) << opened.status().message();
  const FamilyForm& form = *opened.value().form;
  EXPECT_EQ(form.individualsHeld(), kPeople);
  EXPECT_EQ(form.marriagesHeld(), kPeople);
  EXPECT_EQ(opened.value().warnings.Total(), 0);
  const IndividualRecord& last = form.Individual(kPeople);
  EXPECT_EQ(form.Name(last.surname), "S40000");
  EXPECT_EQ(form.Name(last.given1), "G40000");
  EXPECT_EQ(form.LookUpName("s40000"), last.surname);
  // The links are checked at the top end, where a number cut to 16 bits would come back wrong.
  EXPECT_EQ(last.parentsMarriage, kPeople - 1);
  EXPECT_EQ(form.Marriage(kPeople - 1).firstChild, kPeople);
  EXPECT_EQ(form.Marriage(kPeople).husband, kPeople);

  GedcomImport imported = ImportGedcom(text);
  EXPECT_FALSE(imported.status.ok());
  EXPECT_TRUE(imported.beyondLimits);
  EXPECT_EQ(imported.status.message(), "40000 individuals; a database holds at most 32767");
}

TEST(GedcomFamilyFormTest, OpensARegularFileThatBeginsWithAHeadRecord) {
  MemoryFileSystem files;
  const std::string gedcom = "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n"
                             "2 DATE SPRING 1850\n1 FAMS @F9@\n0 TRLR\n";
  files.Put("C:\\IN\\TREE.TXT", "\xEF\xBB\xBF\n  \n" + gedcom);
  Result<OpenedGedcom> opened = OpenGedcomFile(files, "C:\\IN\\TREE.TXT");
  ASSERT_TRUE(opened.ok()) << opened.status().message();
  EXPECT_EQ(opened.value().form->Name(opened.value().form->Individual(1).surname), "Lee");
  EXPECT_EQ(opened.value().individualCount, 1);
  EXPECT_EQ(opened.value().marriageCount, 0);
  EXPECT_EQ(Listed(opened.value().warnings),
            (std::vector<std::string>{"line 9: FAMS @F9@: no such FAM",
                                      "line 8: unreadable date \"SPRING 1850\" left out"}));

  std::string utf16 = "\xFF\xFE";
  // The text is plain ASCII, so a zero byte after each character makes it little-endian UTF-16,
  // matching the mark FF FE.
  for (char c : gedcom) utf16 += std::string{c, '\0'};
  files.Put("C:\\IN\\WIDE", utf16);
  EXPECT_TRUE(OpenGedcomFile(files, "C:\\IN\\WIDE").ok());

  files.Put("C:\\IN\\NOTES.GED", "0 @I1@ INDI\n0 HEAD\n");
  files.Put("C:\\IN\\EMPTY.GED", "");
  // The tag and its level push the line over the limit. The HEAD record passes the first check, so
  // the failure comes from the reading itself and has the form "path: reason".
  files.Put("C:\\IN\\LONG.GED",
            "0 HEAD\n1 NOTE " + std::string(kMaxGedcomLineBytes, 'x') + "\n0 TRLR\n");
  // A file below SUB makes SUB a directory, which must be refused as not a file.
  files.Put("C:\\IN\\SUB\\X", "");
  struct Case {
    const char* path;
    const char* reason;
  } cases[] = {
      {"C:\\IN\\NOTES.GED",
       "C:\\IN\\NOTES.GED is not a GEDCOM file: it does not begin with a HEAD record"},
      {"C:\\IN\\EMPTY.GED",
       "C:\\IN\\EMPTY.GED is not a GEDCOM file: it does not begin with a HEAD record"},
      {"C:\\IN\\LONG.GED", "C:\\IN\\LONG.GED: line 2 is longer than 1048576 bytes"},
      {"C:\\IN\\SUB", "C:\\IN\\SUB is not a file"},
      {"C:\\IN\\NONE.GED", "C:\\IN\\NONE.GED is not a file"},
  };
  for (const Case& c : cases) {
    Result<OpenedGedcom> refused = OpenGedcomFile(files, c.path);
    EXPECT_FALSE(refused.ok()) << c.path;
    EXPECT_EQ(refused.status().message(), c.reason);
  }
}

}  // namespace
}  // namespace kinspan
