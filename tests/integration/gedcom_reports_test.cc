// The sample GEDCOM files of other programs, imported and reported on
// without a terminal: the relatives of a few people, worked out by hand
// from the files' FAM records, come out in the sections they belong to.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/memory_file_system.h"
#include "import/import_job.h"
#include "shell/headless.h"

namespace kinspan {
namespace {

using Lines = std::vector<std::string>;
using Rins = std::vector<int>;

std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

std::string TrimLeft(const std::string& line) {
  std::size_t start = line.find_first_not_of(' ');
  return start == std::string::npos ? "" : line.substr(start);
}

bool IsRelativeLine(const std::string& line) {
  std::string text = TrimLeft(line);
  std::size_t digits = text.find_first_not_of("0123456789");
  return digits > 0 && digits != std::string::npos && text.compare(digits, 3, ".  ") == 0;
}

// A report in UTF-8 with LF line ends, cut into its sections: each title
// (without its centring) with the lines listed under it, in order. The
// report's own title line comes first, with no lines.
struct Report {
  struct Section {
    std::string title;
    Lines lines;  // "RIN.  Name (years)", or for the index "SURNAME, Given - code"
  };

  explicit Report(const std::string& text) {
    Lines all;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) all.push_back(line);
    for (std::size_t i = 0; i < all.size(); ++i) {
      const std::string& line = all[i];
      bool inIndex = !sections.empty() && sections.back().title == "Index of Names";
      bool heading = i == 0 || (!inIndex && all[i - 1].empty() && !line.empty() &&
                                !IsRelativeLine(line) && !line.starts_with("There are "));
      if (heading) {
        sections.push_back({TrimLeft(line), {}});
      } else if (!line.empty() && !line.starts_with("There are ")) {
        sections.back().lines.push_back(TrimLeft(line));
      }
    }
  }

  Lines Titles() const {
    Lines titles;
    for (const Section& section : sections) titles.push_back(section.title);
    return titles;
  }

  // The lines of the first section with this title; none when there is no
  // such section.
  Lines Of(const std::string& title) const {
    for (const Section& section : sections) {
      if (section.title == title) return section.lines;
    }
    return {};
  }

  // The RINs listed in the first section with this title.
  Rins RinsOf(const std::string& title) const {
    Rins rins;
    for (const std::string& line : Of(title)) rins.push_back(std::stoi(line));
    return rins;
  }

  // The relationship code after the index entry "SURNAME, Given - code";
  // empty when the name is not in the index.
  std::string IndexCode(const std::string& name) const {
    for (const std::string& entry : Of("Index of Names")) {
      if (entry.starts_with(name + " - ")) return entry.substr(name.size() + 3);
    }
    return "";
  }

  std::vector<Section> sections;
};

// Imports a GEDCOM file from the host and reports on one person.
class ImportedReportTest : public ::testing::Test {
 protected:
  Report ReportOnFile(const std::filesystem::path& path, int rin) {
    files.Put("C:\\IN\\SAMPLE.GED", ReadHostFile(path));
    ImportReport imported = ImportGedcomFile(files, "C:\\IN\\SAMPLE.GED", "C:\\DB", {});
    EXPECT_TRUE(imported.status.ok()) << path << ": " << imported.status.message();

    HeadlessOptions options;
    RinSource source;
    source.rin = rin;
    options.sources.push_back(source);
    options.utf8 = true;
    options.directory = "C:\\DB";
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(options, files, clock, out, err), kHeadlessAllWritten) << err.str();
    EXPECT_EQ(err.str(), "");
    return Report(out.str());
  }

  MemoryFileSystem files;
  FixedClock clock{CalendarDate{2, 11, 2024}};
};

// The files of other programs, kept in tests/data/.
class GedcomReportsTest : public ImportedReportTest {
 protected:
  Report ReportOn(const std::string& name, int rin) {
    return ReportOnFile(std::filesystem::path(KINSPAN_GEDCOM_TEST_DIR) / name, rin);
  }
};

// Rufus, @I122@ of the project's own sample: every kind of relative the
// report names, with two sections of first cousins once removed (his
// parents' cousins, then his cousins' children).
TEST_F(ImportedReportTest, SampleFamilyRufus) {
  Report report = ReportOnFile(KINSPAN_SAMPLE_GEDCOM, 122);
  Lines titles = report.Titles();
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles[0], "Relatives of Rufus ASHCOMBE Rev.  02-11-2024");
  for (const char* title :
       {"Children", "GrandChildren", "Great GrandChildren", "Second Great GrandChildren", "Parents",
        "Siblings", "Nieces and Nephews", "GrandParents", "Aunts and Uncles", "First Cousins",
        "Great GrandParents", "Grand Aunts and Uncles", "Second Cousins", "Index of Names"}) {
    EXPECT_EQ(std::count(titles.begin(), titles.end(), title), 1) << title;
  }
  EXPECT_GE(std::count(titles.begin(), titles.end(), "First Cousins Once Removed"), 2);
  // @F50@'s children in the family's order; @F33@ gives the parents and
  // the siblings, @F18@ the father's brothers and sister.
  EXPECT_EQ(report.RinsOf("Children"), (Rins{181, 182, 183, 184}));
  EXPECT_EQ(report.RinsOf("Parents"), (Rins{73, 98}));
  EXPECT_EQ(report.RinsOf("Siblings"), (Rins{123, 124}));
  EXPECT_EQ(report.RinsOf("Aunts and Uncles"), (Rins{74, 75, 76}));
  EXPECT_EQ(report.IndexCode("ASHCOMBE, Rufus Rev."), "i");
  EXPECT_EQ(report.IndexCode("ASHCOMBE, Gideon"), "u");
}

// Charlotte, @I0005@: married, no children; her mother's sister is the
// one aunt, and no grandparent has parents in the file.
TEST_F(GedcomReportsTest, BronteCharlotte) {
  Report report = ReportOn("bronte.ged", 5);
  EXPECT_EQ(report.Titles(),
            (Lines{"Relatives of Charlotte BRONTë  02-11-2024", "Parents", "Siblings",
                   "GrandParents", "Aunts and Uncles", "Index of Names"}));
  EXPECT_EQ(report.Of("Parents"),
            (Lines{"1.  Patrick BRONTë (1777-1861)", "2.  Maria BRANWELL (1783-1821)"}));
  // @F001@'s children but her, in the family's order.
  EXPECT_EQ(report.Of("Siblings"),
            (Lines{"3.  Maria BRONTë (1814-1825)", "4.  Elizabeth BRONTë (1815-1825)",
                   "6.  Patrick Branwell BRONTë (1817-1848)", "7.  Emily Jane BRONTë (1818-1848)",
                   "8.  Anne BRONTë (1820-1849)"}));
  // The father's parents, then the mother's; Hugh's death is "abt 1808".
  EXPECT_EQ(report.Of("GrandParents"),
            (Lines{"11.  Hugh BRUNTY (1755-1808)", "10.  Eleanor MCCLORY",
                   "13.  Thomas BRANWELL (1746-1808)", "12.  Anne CARNE (1744-1809)"}));
  EXPECT_EQ(report.Of("Aunts and Uncles"), (Lines{"14.  Elizabeth BRANWELL (1776-1842)"}));
  EXPECT_EQ(report.IndexCode("BRONTë, Charlotte"), "i");
  EXPECT_EQ(report.IndexCode("BRANWELL, Elizabeth"), "a");
  EXPECT_EQ(report.IndexCode("MCCLORY, Eleanor"), "gm");
  EXPECT_EQ(report.IndexCode("NICHOLLS, Arthur Bell"), "");  // a husband is no relative
}

// Caroline, @I94@: two siblings, nine aunts and uncles on two sides, and
// the first cousins from every one of them that has children.
TEST_F(GedcomReportsTest, KennedyCaroline) {
  Report report = ReportOn("kennedy.ged", 94);
  Lines titles = report.Titles();
  ASSERT_GE(titles.size(), 7u);
  EXPECT_EQ(Lines(titles.begin() + 1, titles.begin() + 7),
            (Lines{"Parents", "Siblings", "GrandParents", "Aunts and Uncles", "First Cousins",
                   "First Cousins Once Removed"}));
  EXPECT_EQ(report.Of("Children"), Lines{});  // @F68@ has none
  EXPECT_EQ(report.Of("Parents"), (Lines{"104.  John Fitzgerald KENNEDY (1917-1963)",
                                         "22.  Jacqueline Lee BOUVIER (1929-)"}));
  EXPECT_EQ(report.Of("Siblings"), (Lines{"90.  John Fitzgerald KENNEDY Jr. (1960-1999)",
                                          "122.  Patrick Bouvier KENNEDY (1963-1963)"}));
  EXPECT_EQ(report.Of("GrandParents"), (Lines{"105.  Joseph Patrick KENNEDY (1888-1969)",
                                              "66.  Rose Elizabeth FITZGERALD (1890-1995)",
                                              "16.  John Vernou BOUVIER III (1891-1957)",
                                              "136.  Janet Norton LEE (1907-1989)"}));
  // @F0@'s children but John, then @F62@'s but Jacqueline.
  ASSERT_EQ(report.RinsOf("Aunts and Uncles"), (Rins{91, 127, 107, 99, 119, 125, 101, 98, 18}));
  EXPECT_EQ(report.Of("Aunts and Uncles")[5], "125.  Robert Francis KENNEDY (1925-1968)");
  EXPECT_EQ(report.Of("Aunts and Uncles")[8], "18.  Caroline Lee BOUVIER (1933-)");
  // Through the aunts and uncles in that order: Eunice (@F1@), Patricia
  // (@F2@), Robert (@F9@), Jean (@F6@), Edward (@F7@), and Lee's second
  // marriage (@F64@); her first, @F63@, had no children.
  ASSERT_EQ(report.RinsOf("First Cousins"),
            (Rins{176, 179, 181, 180, 178,                              //
                  128, 131, 132, 130,                                   //
                  108, 86,  93,  96,  112, 118, 113, 95, 116, 97, 126,  //
                  191, 195, 192, 193,                                   //
                  106, 89,  124,                                        //
                  166}));
  EXPECT_EQ(report.Of("First Cousins")[0], "176.  Robert Sargent SHRIVER III (1954-)");
  EXPECT_EQ(report.RinsOf("Great GrandParents"), (Rins{123, 76, 63, 72, 17, 173, 135, 155}));
  EXPECT_EQ(report.IndexCode("SHRIVER, Robert Sargent III"), "1c");
  EXPECT_EQ(report.IndexCode("KENNEDY, Robert Francis"), "u");
  EXPECT_EQ(report.IndexCode("LEE, Janet Norton"), "gm");
}

// George, @I1@: no marriage in this file, but four generations of
// ancestors with their brothers and sisters; dual years and "BET x AND y"
// give their first year.
TEST_F(GedcomReportsTest, WashingtonGeorge) {
  Report report = ReportOn("washington.ged", 1);
  Lines titles = report.Titles();
  ASSERT_GE(titles.size(), 7u);
  EXPECT_EQ(
      Lines(titles.begin(), titles.begin() + 7),
      (Lines{"Relatives of George WASHINGTON [FIRST U.S. PRESI  02-11-2024", "Parents", "Siblings",
             "GrandParents", "Aunts and Uncles", "Great GrandParents", "Grand Aunts and Uncles"}));
  EXPECT_EQ(report.Of("Parents"), (Lines{"3.  Augustine WASHINGTON [CAPTAIN]/ (1693-1743)",
                                         "4.  Mary BALL (1708-1789)"}));
  EXPECT_EQ(report.Of("Siblings"),
            (Lines{"5.  Betty WASHINGTON (1733-1797)", "6.  Samuel WASHINGTON (1734-1781)",
                   "7.  John Augustine WASHINGTON (1736-1787)",
                   "8.  Charles WASHINGTON (1738-1799)", "9.  Mildred WASHINGTON (1739-1740)"}));
  EXPECT_EQ(
      report.Of("GrandParents"),
      (Lines{"10.  Lawrence WASHINGTON [CAPT.] (1659-1699)", "11.  Mildred WARNER (1671-1700)",
             "14.  Joseph BALL [CAPTAIN]/ (1649-1711)", "15.  Mary MONTAGUE (1665-1743)"}));
  // Augustine's brother and sister (@F14@), then Mary's eleven (@F29@).
  Lines aunts = report.Of("Aunts and Uncles");
  EXPECT_EQ(report.RinsOf("Aunts and Uncles"),
            (Rins{12, 13, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
  ASSERT_EQ(aunts.size(), 12u);
  EXPECT_EQ(aunts[0], "12.  John WASHINGTON (1692-)");  // a place of death, no date
  EXPECT_EQ(aunts[2], "16.  John BALL (1670-1722)");    // "BET 1670 AND 1675"
  EXPECT_EQ(aunts[7], "21.  Jesse BALL (1716-1747)");
  EXPECT_EQ(report.RinsOf("Great GrandParents"), (Rins{26, 27, 31, 32, 39, 40, 49, 50}));
  EXPECT_EQ(report.RinsOf("Grand Aunts and Uncles"),
            (Rins{28, 29, 30, 33, 34, 35, 36, 37, 38, 41, 42,
                  43, 44, 45, 46, 47, 48, 51, 52, 53, 54, 55}));
  // None of those aunts and uncles married in this file.
  EXPECT_EQ(report.Of("First Cousins"), Lines{});
  EXPECT_EQ(report.Of("First Cousins Once Removed"), Lines{});
  EXPECT_EQ(report.IndexCode("WASHINGTON, George [FIRST U.S. PRESI"), "i");
  EXPECT_EQ(report.IndexCode("BALL, Jesse"), "u");
  EXPECT_EQ(report.IndexCode("DOODES, Mary"), "ggm");
}

// Henry VIII, @I14@: eight marriages, their children marriage by marriage;
// his sister Margaret's children by her first and second husbands.
TEST_F(GedcomReportsTest, TudorHenryTheEighth) {
  Report report = ReportOn("EnglishTudorRoyalFamily.ged", 14);
  Lines titles = report.Titles();
  ASSERT_GE(titles.size(), 5u);
  EXPECT_EQ(Lines(titles.begin(), titles.begin() + 5),
            (Lines{"Relatives of Henry TUDOR King Henry VIII  02-11-2024", "Children", "Parents",
                   "Siblings", "Nieces and Nephews"}));
  // @F31@ (three), @F32@, @F33@, @F37@, @F38@ (two); no child has
  // children of their own here, so no GrandChildren.
  EXPECT_EQ(report.Of("Children"),
            (Lines{"32.  Henry TUDOR Duke of Cornwall (1510-1510)",  // "1 Jan 1510-1511"
                   "33.  ... TUDOR Duke of Cornwall (1514-1514)",
                   "266.  Mary TUDOR Queen Mary I (1516-1558)",
                   "265.  Elizabeth TUDOR Queen Elizabeth I (1533-1603)",
                   "34.  Edward TUDOR King Edward VI (1537-1553)",
                   "22.  Henry FITZROY Earl of Nottingha (1519-1536)",
                   "263.  Henry CAREY (1525-1596)", "264.  Catherine CAREY (1524-)"}));
  EXPECT_EQ(report.Of("GrandChildren"), Lines{});
  EXPECT_EQ(report.Of("Parents"), (Lines{"1.  Henry TUDOR King Henry VII (1456-1509)",
                                         "2.  Elizabeth YORK (1465-1503)"}));
  EXPECT_EQ(
      report.Of("Siblings"),
      (Lines{"28.  Arthur TUDOR Knight of the Gar (1486-1502)", "66.  Margaret TUDOR (1489-1541)",
             "39.  Mary TUDOR (1494-1533)", "27.  Edmund TUDOR Duke of Somerset (1498-1500)"}));
  // Margaret: @F149@ then @F141@; Mary: @F127@ (her first, @F126@, had
  // none).
  ASSERT_EQ(report.RinsOf("Nieces and Nephews"),
            (Rins{10, 176, 168, 218, 219, 220, 221, 142, 143, 156}));
  EXPECT_EQ(report.Of("Nieces and Nephews")[6], "221.  Margaret DOUGLAS (1515-1577)");
  EXPECT_EQ(report.IndexCode("CAREY, Catherine"), "c");
  EXPECT_EQ(report.IndexCode("DOUGLAS, Margaret"), "n");
}

}  // namespace
}  // namespace kinspan
