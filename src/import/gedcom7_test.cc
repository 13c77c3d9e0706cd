// A GEDCOM 7.0 file as current programs export it: no CHAR line, @VOID@
// links, and structures the import has no use for.

#include <gtest/gtest.h>

#include <string>

#include "import/gedcom_import.h"

namespace kinspan {
namespace {

// The import's records with their texts spelt out.
ImportedDatabase Db(const GedcomImport& result) { return ImportedDatabaseOf(result.records); }

const char* kVersion7File = R"(0 HEAD
1 GEDC
2 VERS 7.0
1 SCHMA
2 TAG _SKYPEID http://xmlns.com/foaf/0.1/skypeID
1 SOUR ExampleExporter
2 VERS 3.1
1 LANG en
0 @I1@ INDI
1 NAME José /García/
2 GIVN José
2 SURN García
2 TRAN Jose /Garcia/
3 LANG en-Latn
1 SEX M
1 EXID 4711
2 TYPE http://example.com/people
1 BIRT
2 DATE 12 MAR 1901
2 PLAC Sevilla, Andalucía, España
1 _SKYPEID jose.garcia
1 FAMS @F1@
0 @I2@ INDI
1 NAME Ana /Ruiz/
1 SEX F
1 FAMS @F1@
1 FAMS @F2@
1 FAMS @VOID@
0 @I3@ INDI
1 NAME Luz /García/
1 FAMC @F1@
2 PEDI BIRTH
2 PHRASE Daughter of José
1 FAMC @VOID@
2 PEDI ADOPTED
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
1 CHIL @VOID@
0 @F2@ FAM
1 HUSB @VOID@
2 PHRASE An unknown man
1 WIFE @I2@
0 @S1@ SNOTE A shared note
0 @L1@ _LOC
1 NAME Sevilla
0 TRLR
)";

TEST(Gedcom7Test, ImportsWithoutAWarning) {
  GedcomImport result = ImportGedcom(std::string(kVersion7File));
  ASSERT_TRUE(result.status.ok()) << result.status.message();
  for (const ImportWarning& w : result.warnings.warnings()) ADD_FAILURE() << FormatWarning(w);
  EXPECT_EQ(result.charset, Charset::Utf8);

  const ImportedDatabase db = Db(result);
  ASSERT_EQ(db.people.size(), 3u);
  EXPECT_EQ(db.people[0].given[0], "Jos\x82");  // UTF-8 é as code page 437
  EXPECT_EQ(db.people[0].surname,
            "Garc\xA1"
            "a");
  ASSERT_EQ(db.marriages.size(), 2u);
  EXPECT_EQ(db.marriages[0].husband, 1);
  EXPECT_EQ(db.marriages[0].wife, 2);
  EXPECT_EQ(db.marriages[0].firstChild, 3);
  EXPECT_EQ(db.people[2].parentsMarriage, 1);
  // A void husband is no husband, not a missing one.
  EXPECT_EQ(db.marriages[1].husband, 0);
  EXPECT_EQ(db.marriages[1].wife, 2);
}

TEST(Gedcom7Test, OnlyTheVersionMakesAFileWithoutCharUtf8) {
  const std::string body = "0 @I1@ INDI\n1 NAME Ann /Smith/\n0 TRLR\n";
  struct Case {
    const char* version;
    int warnings;
  };
  for (const Case& c : {Case{"7.0", 0}, Case{"7.0.14", 0}, Case{"5.5.1", 1}}) {
    GedcomImport result =
        ImportGedcom("0 HEAD\n1 GEDC\n2 VERS " + std::string(c.version) + "\n" + body);
    EXPECT_EQ(result.warnings.Count(WarningKind::CharacterSet), c.warnings) << c.version;
  }
  // A version of the exporting program is not the file's version.
  GedcomImport other = ImportGedcom("0 HEAD\n1 SOUR X\n2 VERS 7.0\n" + body);
  EXPECT_EQ(other.warnings.Count(WarningKind::CharacterSet), 1);
}

TEST(Gedcom7Test, AVoidPointerIsNoLinkButOtherMissingTargetsStillWarn) {
  GedcomImport result =
      ImportGedcom("0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 FAMC @VOID@\n1 FAMS @F7@\n0 TRLR\n");
  ASSERT_TRUE(result.status.ok());
  EXPECT_EQ(result.warnings.Count(WarningKind::MissingRecord), 1);
  EXPECT_EQ(Db(result).people[0].parentsMarriage, 0);
}

}  // namespace
}  // namespace kinspan
