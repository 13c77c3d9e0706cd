/*
 * Feeds small GEDCOM texts to the importer and checks the records, warnings and status that come
 * back. Most tests wrap a body in a fixed header and trailer, import it, and read the result
 * through Db, where the record with number n sits at index n - 1 and a link of 0 means no record.
 * Expected warning lines count from the start of the whole text, header included. The later tests
 * flatten an import into one string, so that a text read in pieces or in parts on threads can be
 * compared with the same text read whole.
 */
#include "import/gedcom_import.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "import/gedcom_dates.h"
#include "import/gedcom_lines.h"

namespace kinspan {
namespace {

// The import's records with their texts spelt out.
ImportedDatabase Db(const GedcomImport& result) { return ImportedDatabaseOf(result.records); }

// Four lines long, so line n of a body is line n + 4 of the import. A fifth header line would
// shift the warning lines and the line numbers in error messages that the tests expect.
std::string Header(std::string_view charset = "UTF-8") {
  return "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR " + std::string(charset) + "\n";
}

// The body must end with a line end, or the trailer would run on into its last line.
GedcomImport Import(const std::string& body, std::string_view charset = "UTF-8") {
  return ImportGedcom(Header(charset) + body + "0 TRLR\n");
}

// The family used by several tests: a couple with three children, the
// father married twice.
const char* kFamily = R"(0 @I1@ INDI
1 NAME John Paul Arthur Henry /Hollis/ Jr.
1 SEX M
1 BIRT
2 DATE ABT 12 JAN 1850
2 PLAC Milltown, Lane County, Oregon, USA
1 DEAT
2 DATE 1911
1 FAMS @F1@
1 FAMS @F2@
0 @I2@ INDI
1 NAME Ada /Vane/
1 SEX F
1 CHR
2 DATE 3 MAR 1852
1 BAPM
2 DATE 1860
1 FAMS @F1@
0 @I3@ INDI
1 NAME Carl /Hollis/
1 SEX M
1 FAMC @F1@
0 @I4@ INDI
1 NAME Dora /Hollis/
1 SEX F
1 FAMC @F1@
0 @I5@ INDI
1 NAME Emil /Hollis/
1 SEX U
1 BURI
2 PLAC Oak Hill
1 FAMC @F1@
0 @I6@ INDI
1 NAME Flora /Wren/
1 SEX F
1 FAMS @F2@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
1 CHIL @I4@
1 CHIL @I5@
0 @F2@ FAM
1 HUSB @I1@
1 WIFE @I6@
)";

TEST(GedcomImportTest, PeopleGetTheirNamesSexDatesAndPlaces) {
  GedcomImport result = Import(kFamily);
  ASSERT_TRUE(result.status.ok()) << result.status.message();
  const ImportedDatabase db = Db(result);
  ASSERT_EQ(db.people.size(), 6u);
  EXPECT_EQ(db.individualCount, 6);
  ASSERT_EQ(db.marriages.size(), 2u);
  // The xrefs I1 to I6 are numbered without a repeat, so they become the RINs.
  EXPECT_TRUE(result.rinsFromXrefs);

  const ImportedPerson& john = db.people[0];
  EXPECT_EQ(john.surname, "Hollis");
  EXPECT_EQ(john.given[0], "John");
  EXPECT_EQ(john.given[1], "Paul");
  // The third slot takes all the given names that are left, so four names fit into three slots.
  EXPECT_EQ(john.given[2], "Arthur Henry");
  EXPECT_EQ(john.title, "Jr.");
  EXPECT_EQ(john.sex, 'M');
  EXPECT_EQ(john.birth.date, PackDate(DateParts{1850, 1, 12, DateQualifier::About}));
  EXPECT_EQ(john.birth.place, (PlaceLevels{"Milltown", "Lane County", "Oregon", "USA"}));
  // A year alone leaves month and day 0.
  EXPECT_EQ(john.death.date, PackDate(DateParts{1911, 0, 0, DateQualifier::Plain}));
  // John has neither CHR nor BAPM, so the date keeps its empty value.
  EXPECT_EQ(john.christening.date, StoredDate{});

  const ImportedPerson& ada = db.people[1];
  EXPECT_EQ(ada.sex, 'F');
  // CHR is the christening; BAPM only stands in when there is no CHR.
  EXPECT_EQ(ada.christening.date, PackDate(DateParts{1852, 3, 3, DateQualifier::Plain}));
  // SEX U is stored as a blank.
  EXPECT_EQ(db.people[4].sex, ' ');
  // A single place part fills the first level and leaves the other three empty.
  EXPECT_EQ(db.people[4].burial.place, (PlaceLevels{"Oak Hill", "", "", ""}));

  // The texts come out sorted and without repeats: Hollis is the surname of four people but is
  // listed once.
  EXPECT_EQ(db.texts,
            (std::vector<std::string>{"Ada", "Arthur Henry", "Carl", "Dora", "Emil", "Flora",
                                      "Hollis", "John", "Jr.", "Lane County", "Milltown",
                                      "Oak Hill", "Oregon", "Paul", "USA", "Vane", "Wren"}));
  EXPECT_EQ(result.warnings.Total(), 0);
}

TEST(GedcomImportTest, ChildrenChainFromTheLastBackToTheFirst) {
  GedcomImport result = Import(kFamily);
  ASSERT_TRUE(result.status.ok());
  const ImportedDatabase db = Db(result);
  EXPECT_EQ(db.marriages[0].husband, 1);
  EXPECT_EQ(db.marriages[0].wife, 2);
  // The CHIL lines name I3, I4 and I5 in that order, so the chain reads 5, 4, 3 and ends with 0.
  EXPECT_EQ(db.marriages[0].firstChild, 5);
  EXPECT_EQ(db.people[4].nextSibling, 4);
  EXPECT_EQ(db.people[3].nextSibling, 3);
  EXPECT_EQ(db.people[2].nextSibling, 0);
  for (int rin : {3, 4, 5}) EXPECT_EQ(db.people[rin - 1].parentsMarriage, 1);
  EXPECT_EQ(db.people[0].parentsMarriage, 0);
  EXPECT_EQ(db.marriages[1].firstChild, 0);
}

TEST(GedcomImportTest, MarriagesChainInFamsOrder) {
  GedcomImport result = Import(kFamily);
  ASSERT_TRUE(result.status.ok());
  const ImportedDatabase db = Db(result);
  // A marriage has a next link for each spouse, so a chain must be followed on the person's own
  // side: John's runs 1, 2, 0 through the husband links, while Ada's ends after marriage 1 on the
  // wife link.
  EXPECT_EQ(db.people[0].firstMarriage, 1);
  EXPECT_EQ(db.marriages[0].husbandNextMarriage, 2);
  EXPECT_EQ(db.marriages[1].husbandNextMarriage, 0);
  EXPECT_EQ(db.people[1].firstMarriage, 1);
  EXPECT_EQ(db.marriages[0].wifeNextMarriage, 0);
  EXPECT_EQ(db.people[5].firstMarriage, 2);
  EXPECT_EQ(db.people[2].firstMarriage, 0);

  // A woman married twice, her FAMS in the opposite order of the file.
  GedcomImport twice = Import(R"(0 @W@ INDI
1 SEX F
1 FAMS @B@
1 FAMS @A@
0 @H1@ INDI
1 FAMS @A@
0 @H2@ INDI
1 FAMS @B@
0 @A@ FAM
1 HUSB @H1@
1 WIFE @W@
0 @B@ FAM
1 HUSB @H2@
1 WIFE @W@
)");
  ASSERT_TRUE(twice.status.ok());
  // An xref such as @W@ holds no number, so the RINs cannot come from the xrefs here.
  EXPECT_FALSE(twice.rinsFromXrefs);
  // Families are numbered in file order, A as 1 and B as 2, but W names B first, so her chain runs
  // 2, 1, 0.
  EXPECT_EQ(Db(twice).people[0].firstMarriage, 2);
  EXPECT_EQ(Db(twice).marriages[1].wifeNextMarriage, 1);
  EXPECT_EQ(Db(twice).marriages[0].wifeNextMarriage, 0);
  EXPECT_EQ(Db(twice).marriages[0].husbandNextMarriage, 0);
}

TEST(GedcomImportTest, RinsFromNumberedXrefsWithGapsAsDeletedRecords) {
  // The table starts in file order as B, D, empty. MoveToRins then has the targets 1 to 3, 2 to 1
  // and, for the RIN no one took, 3 to 2. That is a single cycle, which ends as D, empty, B.
  GedcomImport result = Import("0 @I3@ INDI\n1 NAME A /B/\n0 @I1@ INDI\n1 NAME C /D/\n");
  ASSERT_TRUE(result.status.ok());
  const ImportedDatabase db = Db(result);
  EXPECT_TRUE(result.rinsFromXrefs);
  ASSERT_EQ(db.people.size(), 3u);
  // The count leaves out the deleted record, though it has its place in the table.
  EXPECT_EQ(db.individualCount, 2);
  EXPECT_EQ(db.people[0].surname, "D");
  EXPECT_TRUE(db.people[1].deleted);
  EXPECT_EQ(db.people[2].surname, "B");
  EXPECT_FALSE(db.people[2].deleted);

  // Leading zeros are the same number.
  EXPECT_TRUE(Import("0 @I0001@ INDI\n0 @I0002@ INDI\n").rinsFromXrefs);

  // One unsuitable xref makes the import give up xref numbers for the whole file, not just for
  // that individual.
  struct Case {
    const char* body;
  } fileOrder[] = {
      {"0 @I2@ INDI\n0 @P1@ INDI\n"},      // not all numbered
      {"0 @I2@ INDI\n0 @I02@ INDI\n"},     // the same number twice
      {"0 @I2@ INDI\n0 @I32768@ INDI\n"},  // out of range
      {"0 @I2@ INDI\n0 INDI\n"},           // no xref
  };
  for (const auto& c : fileOrder) {
    GedcomImport r = Import(c.body);
    EXPECT_FALSE(r.rinsFromXrefs) << c.body;
    // Two records mean that no gaps were filled in: RIN 32768 would have needed a table of that
    // length.
    EXPECT_EQ(Db(r).people.size(), 2u) << c.body;
  }
}

TEST(GedcomImportTest, AChildOfTwoFamiliesIsChainedInItsFirstFamc) {
  GedcomImport result = Import(R"(0 @I1@ INDI
1 FAMC @F2@
1 FAMC @F1@
0 @I2@ INDI
1 FAMC @F1@
0 @F1@ FAM
1 CHIL @I1@
1 CHIL @I2@
0 @F2@ FAM
1 CHIL @I1@
)");
  ASSERT_TRUE(result.status.ok());
  const ImportedDatabase db = Db(result);
  // I1 names F2 before F1, and the order of the FAMC lines decides, not the order of the families
  // in the file.
  EXPECT_EQ(db.people[0].parentsMarriage, 2);
  EXPECT_EQ(db.marriages[1].firstChild, 1);
  // A person has one nextSibling field and can stand in one chain, so I1 must stay out of F1's,
  // which is left with I2 alone.
  EXPECT_EQ(db.marriages[0].firstChild, 2);
  EXPECT_EQ(db.people[1].nextSibling, 0);
  EXPECT_EQ(db.people[0].nextSibling, 0);
  ASSERT_EQ(result.warnings.Count(WarningKind::ExtraLink), 1);
  EXPECT_EQ(result.warnings.warnings()[0].line, 11);  // the CHIL left out
}

TEST(GedcomImportTest, OneSidedAndBrokenLinks) {
  GedcomImport result = Import(R"(0 @I1@ INDI
1 SEX F
1 FAMS @F1@
1 FAMC @F9@
0 @I2@ INDI
1 FAMC @F1@
0 @I3@ INDI
1 SEX M
0 @F1@ FAM
1 HUSB @I3@
1 HUSB @I2@
1 CHIL @I7@
)");
  ASSERT_TRUE(result.status.ok());
  const ImportedDatabase db = Db(result);
  // I1's FAMS makes her the wife; I2's FAMC makes him a child.
  EXPECT_EQ(db.marriages[0].husband, 3);
  EXPECT_EQ(db.marriages[0].wife, 1);
  EXPECT_EQ(db.people[0].firstMarriage, 1);
  // I3 has no FAMS line; the family's HUSB is enough to start his chain.
  EXPECT_EQ(db.people[2].firstMarriage, 1);
  EXPECT_EQ(db.marriages[0].firstChild, 2);
  EXPECT_EQ(db.people[1].parentsMarriage, 1);
  EXPECT_EQ(db.people[0].parentsMarriage, 0);
  EXPECT_EQ(result.warnings.Count(WarningKind::InconsistentLink), 2);
  EXPECT_EQ(result.warnings.Count(WarningKind::MissingRecord), 2);  // @F9@, @I7@
  EXPECT_EQ(result.warnings.Count(WarningKind::ExtraLink), 1);      // second HUSB
  // Even a warning about a link found from one side must point at a line of the file.
  for (const ImportWarning& w : result.warnings.warnings()) EXPECT_GT(w.line, 0) << w.message;
}

TEST(GedcomImportTest, AccentedNamesInEachCharacterSet) {
  // The expected names are in the DOS code page, where é is 0x82 and ü is 0x81. In ANSEL the
  // accent comes before its letter, so é is written as 0xE2 followed by e.
  struct Case {
    const char* charset;
    std::string name;
    std::string surname;
  } cases[] = {
      {"ANSEL", "Ren\xE2\x65 /M\xE8uller/", "M\x81ller"},
      {"UTF-8", "Ren\xC3\xA9 /M\xC3\xBCller/", "M\x81ller"},
      {"ANSI", "Ren\xE9 /M\xFCller/", "M\x81ller"},
      {"ASCII", "Rene /Muller/", "Muller"},
      // Said ANSEL, written UTF-8.
      {"ANSEL", "Ren\xC3\xA9 /M\xC3\xBCller/", "M\x81ller"},
  };
  for (const auto& c : cases) {
    GedcomImport result = Import("0 @I1@ INDI\n1 NAME " + c.name + "\n", c.charset);
    ASSERT_TRUE(result.status.ok());
    EXPECT_EQ(Db(result).people[0].surname, c.surname) << c.charset;
    // The ASCII case has no accent, so its given name is not Ren with 0x82.
    if (c.surname != "Muller") {
      EXPECT_EQ(Db(result).people[0].given[0], "Ren\x82") << c.charset;
    }
  }
  // The GIVN and SURN that the NAME makes needless are not warned about.
  GedcomImport czech = Import(
      "0 @I1@ INDI\n1 NAME Ji\xC5\x99\xC3\xAD /Nov\xC3\xA1k/\n"
      "2 GIVN Ji\xC5\x99\xC3\xAD\n2 SURN Nov\xC3\xA1k\n");
  // The code page has í as 0xA1 but no ř, which is simplified to r.
  EXPECT_EQ(Db(czech).people[0].given[0], "Jir\xA1");
  // The one warning is for the ř in the NAME; the same letter in GIVN adds none.
  EXPECT_EQ(czech.warnings.Total(), 1);

  // The byte order mark outweighs the declared ANSI, under which the two bytes of é would read as
  // two characters.
  GedcomImport bom = ImportGedcom("\xEF\xBB\xBF" + Header("ANSI") +
                                  "0 @I1@ INDI\n1 NAME Ren\xC3\xA9 /X/\n0 TRLR\n");
  EXPECT_EQ(bom.charset, Charset::Utf8);
  EXPECT_EQ(Db(bom).people[0].given[0], "Ren\x82");
}

TEST(GedcomImportTest, WarningsForDatesTextsAndCharacters) {
  GedcomImport result = Import(R"(0 @I1@ INDI
1 NAME Maximiliana-Josephina /Dvořák/
1 BIRT
2 DATE SPRING 1850
2 PLAC Saint Mary of the Angels Parish, 李
)");
  ASSERT_TRUE(result.status.ok());
  const ImportedPerson p = Db(result).people[0];
  // A name node holds 17 characters: Maximiliana- takes 12 and Josep the other 5.
  EXPECT_EQ(p.given[0], "Maximiliana-Josep");
  EXPECT_EQ(p.surname, "Dvor\xA0k");
  EXPECT_EQ(p.birth.date, StoredDate{});
  EXPECT_EQ(p.birth.place[0], "Saint Mary of the");
  // A character with no similar letter becomes a question mark, with a warning of another kind
  // than a simplified letter gets.
  EXPECT_EQ(p.birth.place[1], "?");
  const WarningLog& w = result.warnings;
  EXPECT_EQ(w.Count(WarningKind::CutText), 2);
  EXPECT_EQ(w.Count(WarningKind::UnreadableDate), 1);
  EXPECT_EQ(w.Count(WarningKind::SimplifiedLetter), 1);
  EXPECT_EQ(w.Count(WarningKind::ReplacedCharacter), 1);
  std::vector<int> lines;
  for (const ImportWarning& warning : w.warnings()) lines.push_back(warning.line);
  EXPECT_EQ(lines, (std::vector<int>{6, 6, 8, 9, 9}));
}

// The individual's TITL fills the title the NAME leaves empty, cut to a
// name node with a warning naming its line; a title in the NAME wins.
TEST(GedcomImportTest, TheIndividualsTitleLineBecomesTheTitle) {
  GedcomImport result = Import(R"(0 @I1@ INDI
1 NAME Anne /Tudor/
1 TITL Queen of England and Ireland
0 @I2@ INDI
1 NAME John /Hollis/ Jr.
1 TITL Sir
0 @I3@ INDI
1 TITL Earl
1 NAME Hugh /Vane/
0 @I4@ INDI
1 NAME Ada /Vane/
)");
  ASSERT_TRUE(result.status.ok()) << result.status.message();
  const std::vector<ImportedPerson> people = Db(result).people;
  // The cut at 17 characters falls just after the blank behind England, and that blank is not
  // kept, which leaves 16.
  EXPECT_EQ(people[0].title, "Queen of England");
  EXPECT_EQ(people[1].title, "Jr.");
  // A TITL ahead of the NAME survives it, since this NAME brings no title of its own.
  EXPECT_EQ(people[2].title, "Earl");
  EXPECT_EQ(people[3].title, "");
  ASSERT_EQ(result.warnings.Count(WarningKind::CutText), 1);
  EXPECT_EQ(result.warnings.warnings()[0].line, 7);  // the TITL, after the header's four
}

TEST(GedcomImportTest, TooManyIndividualsOrTextsIsAnError) {
  std::string many;
  for (int i = 0; i < kMaxRecordNumber + 1; ++i) many += "0 INDI\n";
  GedcomImport people = Import(many);
  EXPECT_FALSE(people.status.ok());
  EXPECT_NE(people.status.message().find("32768 individuals"), std::string::npos)
      << people.status.message();
  EXPECT_TRUE(Db(people).people.empty());

  std::string named;
  // 16384 people with two new texts each give 32768 texts, one too many, while the number of
  // people stays well within its own limit.
  for (int i = 0; i < kMaxRecordNumber / 2 + 1; ++i) {
    named += "0 INDI\n1 NAME G" + std::to_string(i) + " /S" + std::to_string(i) + "/\n";
  }
  GedcomImport texts = Import(named);
  EXPECT_FALSE(texts.status.ok());
  EXPECT_NE(texts.status.message().find("32768 distinct texts"), std::string::npos)
      << texts.status.message();

  std::string justEnough;
  // One text for each person puts both counts exactly at the limit, which is still allowed.
  for (int i = 0; i < kMaxRecordNumber; ++i) {
    justEnough += "0 INDI\n1 NAME /S" + std::to_string(i) + "/\n";
  }
  GedcomImport full = Import(justEnough);
  EXPECT_TRUE(full.status.ok()) << full.status.message();
  EXPECT_EQ(Db(full).texts.size(), 32767u);
}

TEST(GedcomImportTest, SomethingThatIsNoGedcom) {
  // The last text is a well-formed GEDCOM line, but it does not begin with a HEAD record.
  for (const char* text : {"Dear diary,\nnothing here.\n", "", "0 NOTE x\n"}) {
    GedcomImport result = ImportGedcom(text);
    EXPECT_FALSE(result.status.ok()) << text;
    EXPECT_FALSE(result.status.message().empty());
  }
  // A file of no one is still a GEDCOM file.
  EXPECT_TRUE(ImportGedcom(Header() + "0 TRLR\n").status.ok());
}

// Everything of an import that a piece boundary could change.
std::string Summary(const GedcomImport& result) {
  // A failure's message goes in as well, so two imports that fail differently do not compare
  // equal.
  std::string text = result.status.ok() ? "ok\n" : "failed: " + result.status.message() + "\n";
  text += "charset " + std::to_string(static_cast<int>(result.charset)) + "\n";
  const ImportedDatabase db = Db(result);
  for (const ImportedPerson& person : db.people) {
    text += person.surname + "/" + person.given[0] + "/" + person.title + "/" +
            person.birth.place[0] + " " + std::to_string(person.parentsMarriage) + " " +
            std::to_string(person.firstMarriage) + "\n";
  }
  for (const std::string& t : db.texts) text += "text " + t + "\n";
  for (const ImportWarning& warning : result.warnings.warnings()) {
    text += std::to_string(warning.line) + ": " + warning.message + "\n";
  }
  return text;
}

// The lambda hands out consecutive slices. With 12 bytes and a size of 5 they are 5, 5 and 2 bytes
// long, then empty, and the empty piece marks the end. Without the std::min, substr would throw
// once the offset had passed the end.
GedcomImport ImportInPieces(const std::string& bytes, std::size_t size) {
  std::size_t at = 0;
  return ImportGedcom([&](std::string* piece) {
    *piece = bytes.substr(std::min(at, bytes.size()), size);
    at += size;
    return Status::Ok();
  });
}

// ASCII as UTF-16, little-endian.
std::string Utf16Le(std::string_view ascii) {
  std::string text;
  // The braces make a string of the two characters; parentheses would pick the constructor that
  // takes a count and a character.
  for (char c : ascii) text += std::string{c, '\0'};
  return text;
}

// A file read in pieces, however small, imports as the whole file does:
// lines, CR LF, a byte order mark, UTF-8 and UTF-16 characters and
// surrogate pairs cut by a piece's end.
TEST(GedcomImportTest, PiecesOfAnySizeImportAsTheWhole) {
  // Mixes CR LF, a lone CR, a blank line and a last line without an end. The mark makes it UTF-8
  // although CHAR says ANSI.
  const std::string crlf =
      "\xEF\xBB\xBF"
      "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NAME Ren\xC3\xA9 "
      "/D\xC5\x99\xC3\xA1k/\r\n1 BIRT\r\n2 PLAC Caf\xC3\xA9, x\r\n"
      "1 NOTE long\r\n2 CONC er\r1 FAMS @F9@\n\n0 TRLR";
  // The six raw bytes are a surrogate pair and é. Their length is given because they contain zero
  // bytes, at which a plain literal would be cut short.
  const std::string utf16 =
      "\xFF\xFE" + Utf16Le("0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME A") +
      std::string("\x3D\xD8\x00\xDE\xE9\0", 6) + Utf16Le(" /B/\r\n0 TRLR\r\n");
  GedcomImport decoded = ImportGedcom(utf16);
  ASSERT_EQ(Db(decoded).people.size(), 1u);
  EXPECT_EQ(Db(decoded).people[0].surname, "B");
  // The surrogate pair counts as one character and gives one question mark, not two.
  EXPECT_EQ(Db(decoded).people[0].given[0], "A?\x82");
  for (const std::string& file : {crlf, utf16, Header("ANSEL") + kFamily + "0 TRLR\n"}) {
    const std::string whole = Summary(ImportGedcom(file));
    // Summary begins with "failed" for a failed import; without this check, pieces that fail in
    // the same way would pass as equal.
    ASSERT_NE(whole.substr(0, 3), "fai") << whole;
    // Size 1 cuts every multi-byte character, and the odd sizes fall out of step with the two-byte
    // units of UTF-16.
    for (std::size_t size : {1, 2, 3, 5, 7}) {
      EXPECT_EQ(Summary(ImportInPieces(file, size)), whole) << "pieces of " << size;
    }
  }
}

// Read in parts on several threads, a file gives what it gives read as one
// part: records, texts, warnings and their line numbers, an overlong
// line's number in a later part, and CR, LF and CR LF line ends.
TEST(GedcomImportTest, PartsOnThreadsReadAsOnePart) {
  std::string damaged = Header("ANSEL") + kFamily;
  // Adds a line without a level number, a jump from level 1 to 3, a link to a family that does not
  // exist, and UTF-8 bytes in a text declared ANSEL. Each must be treated alike wherever the parts
  // are cut.
  damaged.insert(damaged.find("0 @I3@"), "junk\n3 DATE jump\n1 FAMC @F7@\n1 NAME Caf\xC3\xA9 /X/\n");
  // A second record with the xref @I2@, so that the repeat may fall in another part than the
  // first.
  damaged.insert(damaged.find("0 @F2@"), "0 @I2@ INDI\n1 BIRT\n2 DATE SPRING 1850\n");
  // NextRecordStart looks for a line feed to move on, so in a text with CR alone it finds no later
  // record start.
  std::string crOnly = damaged;
  std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
  std::string crlf;
  for (char c : damaged) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string overlong =
      damaged + "0 NOTE " + std::string(kMaxGedcomLineBytes, 'x') + "\n" + kFamily + "0 TRLR\n";
  for (const std::string& file : {damaged + "0 TRLR\n", crOnly, crlf, overlong}) {
    const std::string whole = Summary(ImportGedcom(file));
    // The sizes run from less than a line, through less than one of the small individual records,
    // to several of them.
    for (std::size_t partBytes : {1, 40, 300}) {
      GedcomReadOptions options;
      options.maxRecords = kMaxRecordNumber;
      options.threads = 3;
      options.partBytes = partBytes;
      EXPECT_EQ(Summary(ReadGedcom(file, options)), whole) << "parts of " << partBytes;
    }
  }
  EXPECT_EQ(ImportGedcom(overlong).status.message(), "line 57 is longer than 1048576 bytes");
}

// A line longer than any GEDCOM line stops the import with a message that
// names it, whatever follows.
TEST(GedcomImportTest, AnOverlongLineIsRefused) {
  // One byte over the limit even without its tag. The limit itself is allowed: the last case below
  // adds the 7 bytes of "1 NOTE " to a value 7 bytes short of it.
  const std::string line(kMaxGedcomLineBytes + 1, 'x');
  GedcomImport result = ImportGedcom(Header() + "0 @I1@ INDI\n1 NOTE " + line + "\n0 TRLR\n");
  EXPECT_FALSE(result.status.ok());
  EXPECT_EQ(result.status.message(), "line 6 is longer than 1048576 bytes");
  EXPECT_TRUE(Db(result).people.empty());

  // Zero bytes hold no line end, so the whole input is one unfinished line, arriving in pieces
  // that are each far below the limit.
  GedcomImport endless = ImportInPieces(std::string(3 * kMaxGedcomLineBytes, '\0'), 4096);
  EXPECT_EQ(endless.status.message(), "line 1 is longer than 1048576 bytes");

  // Just short enough is still a line.
  EXPECT_TRUE(ImportGedcom(Header() + "0 @I1@ INDI\n1 NOTE " +
                           std::string(kMaxGedcomLineBytes - 7, 'x') + "\n0 TRLR\n")
                  .status.ok());
}

// A failing read ends the import with its message.
TEST(GedcomImportTest, AFailingReadIsAFailure) {
  // The first call delivers a good header, so the failure comes in the middle of a read that began
  // well, and its message must come through unchanged.
  int calls = 0;
  GedcomImport result = ImportGedcom([&](std::string* piece) {
    if (calls++ == 0) {
      *piece = Header();
      return Status::Ok();
    }
    return Status::Failure("tree.ged: Input/output error");
  });
  EXPECT_FALSE(result.status.ok());
  EXPECT_EQ(result.status.message(), "tree.ged: Input/output error");
}

}  // namespace
}  // namespace kinspan
