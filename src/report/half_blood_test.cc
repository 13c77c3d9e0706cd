// The report with half-blood relatives: the walk's order, titles and codes
// on a family with two marriages on each side and a pedigree collapse, and
// the people listed against the blood relatives the parent links give.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "database/record_count.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "output/report_destination.h"
#include "output/report_lines.h"
#include "output/text_sinks.h"
#include "report/kin.h"
#include "report/pedigree.h"
#include "report/relation.h"
#include "tests/support/database_builder.h"
#include "tests/support/database_form.h"
#include "tests/support/report_outputs.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";
using Rins = std::set<std::int32_t>;

// Sam (1) and his brother Ben are the children of Fred and Mona. Fred has a
// son Hugh by Xena, Mona a daughter Hope by Yves; Fred's father Gil has a
// daughter Hana by Zora. Mona descends from Gil's brother Ugo: Ugo and
// Queenie's son Kurt is Mona's great-grandfather, and the report reaches
// him as a cousin first. Queenie had a daughter Quin by Rolf.
DatabaseBuilder CollapsedFamily() {
  DatabaseBuilder db;
  auto sam = db.Person("Sam", "Fox", 'M');       // 1
  auto fred = db.Person("Fred", "Fox", 'M');     // 2
  auto mona = db.Person("Mona", "Vale", 'F');    // 3
  auto xena = db.Person("Xena", "Xu", 'F');      // 4
  auto hugh = db.Person("Hugh", "Fox", 'M');     // 5
  auto hilda = db.Person("Hilda", "Fox", 'F');   // 6
  auto yves = db.Person("Yves", "Yew", 'M');     // 7
  auto hope = db.Person("Hope", "Yew", 'F');     // 8
  auto gil = db.Person("Gil", "Fox", 'M');       // 9
  auto gwen = db.Person("Gwen", "Gray", 'F');    // 10
  auto zora = db.Person("Zora", "Zinn", 'F');    // 11
  auto hana = db.Person("Hana", "Fox", 'F');     // 12
  auto hans = db.Person("Hans", "Fox", 'M');     // 13
  auto otto = db.Person("Otto", "Fox", 'M');     // 14
  auto olga = db.Person("Olga", "Oak", 'F');     // 15
  auto ugo = db.Person("Ugo", "Fox", 'M');       // 16
  auto queenie = db.Person("Queenie", "Quill", 'F');  // 17
  auto kurt = db.Person("Kurt", "Fox", 'M');     // 18
  auto vic = db.Person("Vic", "Vale", 'M');      // 19
  auto vera = db.Person("Vera", "West", 'F');    // 20
  auto kate = db.Person("Kate", "King", 'F');    // 21
  auto tom = db.Person("Tom", "Fox", 'M');       // 22
  auto rolf = db.Person("Rolf", "Rye", 'M');     // 23
  auto quin = db.Person("Quin", "Rye", 'F');     // 24
  auto ben = db.Person("Ben", "Fox", 'M');       // 25
  db.Person("Sid", "Stone", 'M');                // 26
  db.Marriage(fred, mona, {sam, ben});
  db.Marriage(fred, xena, {hugh});
  db.Marriage(hugh, 0, {hilda});
  db.Marriage(yves, mona, {hope});
  db.Marriage(gil, gwen, {fred});
  db.Marriage(gil, zora, {hana});
  db.Marriage(0, hana, {hans});
  db.Marriage(otto, olga, {gil, ugo});
  db.Marriage(ugo, queenie, {kurt});
  db.Marriage(kurt, kate, {tom});
  db.Marriage(tom, 0, {vic});
  db.Marriage(vic, vera, {mona});
  db.Marriage(rolf, queenie, {quin});
  return db;
}

struct Listing : KinObserver {
  void Listed(const ListedRelative& relative) override {
    lines.push_back(std::to_string(relative.rin) + " " + relative.title + relative.code);
    rins.insert(relative.rin);
  }
  std::vector<std::string> lines;
  Rins rins;
};

struct HalfFixture {
  explicit HalfFixture(const DatabaseBuilder& db) {
    db.WriteTo(files, kDir);
    settings.databaseDir = kDir;
    settings.individualCount = ReadRecordCount(files, kDir, "INDIV2.DAT").value_or(0);
    settings.marriageCount = ReadRecordCount(files, kDir, "MARR2.DAT").value_or(0);
    form = FormOf(files, kDir);
  }

  ReportResult Run(std::int32_t rin, bool half, Listing* listing) {
    settings.halfBlood = half;
    settings.destination = OutputDestination::File;
    MemoryDestination file;
    TextSink reportFile(file, kCp437Text);
    ReportTargets targets{console, *form, clock, &reportFile};
    ReportWorkspace workspace;
    ReportResult result = RunRelativesReport(targets, rin, settings, workspace, listing);
    text = file.bytes();
    return result;
  }

  MemoryFileSystem files;
  std::shared_ptr<const FamilyForm> form;
  MemoryConsole console;
  std::string text;  // the last report file
  FixedClock clock{CalendarDate{3, 7, 1991}};
  OutputSettings settings;
};

Rins BloodRelatives(const Pedigree& pedigree, std::int32_t rin) {
  const std::vector<std::int32_t> blood = pedigree.BloodRelatives(rin);
  return Rins(blood.begin(), blood.end());
}

TEST(HalfBloodTest, HalfSectionsFollowEachGenerationsFullOnesAndReachTheCollapsedLine) {
  HalfFixture f(CollapsedFamily());
  Listing listing;
  ASSERT_EQ(f.Run(1, true, &listing).outcome, ReportOutcome::Written);
  EXPECT_EQ(listing.lines, (std::vector<std::string>{
                               "2 Parents - f",
                               "3 Parents - m",
                               "25 Siblings - b",
                               "5 Half Siblings - hb",
                               "8 Half Siblings - hs",
                               "6 Half Nieces and Nephews - hn",
                               "9 GrandParents - gf",
                               "10 GrandParents - gm",
                               "19 GrandParents - gf",
                               "20 GrandParents - gm",
                               "12 Half Aunts and Uncles - ha",
                               "13 Half First Cousins - h1c",
                               "14 Great GrandParents - ggf",
                               "15 Great GrandParents - ggm",
                               "22 Great GrandParents - ggf",
                               "16 Grand Aunts and Uncles - gu",
                               "18 First Cousins Once Removed - 1c1r",
                               "21 Second Great GrandParents - 2ggm",
                               // Kurt, listed as a cousin, still leads to his mother
                               "17 Third Great GrandParents - 3ggm",
                               "24 Half Second Great Grand Aunts and Uncles - h3ga",
                           }));
  const std::string text = f.text;
  EXPECT_NE(text.find("\r\nThere are 2 Half Siblings\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n" + CentredLine("Half Aunts and Uncles") + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("FOX, Hana - ha\r\n"), std::string::npos);
  EXPECT_NE(text.find("QUILL, Queenie - 3ggm\r\n"), std::string::npos);
  // Mona's line makes Ugo and Kurt her son's ancestors as well.
  EXPECT_NE(text.find("\r\nFOX, Kurt - 1c1r (also 2ggf)\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nFOX, Ugo - gu (also 3ggf)\r\n"), std::string::npos) << text.substr(text.find("Index"));
  // A relative related one way has no "also", an ancestor's parents
  // being the same line again.
  EXPECT_NE(text.find("\r\nFOX, Gil - gf\r\n"), std::string::npos);

  const Pedigree pedigree = Pedigree::Of(*f.form, 26, 13);
  EXPECT_EQ(listing.rins, BloodRelatives(pedigree, 1));
}

TEST(HalfBloodTest, RelationsFollowTheLineThatReachedEach) {
  HalfFixture f(CollapsedFamily());
  RelativesTable table;
  f.settings.halfBlood = true;
  ASSERT_EQ(WalkRelatives(*f.form, f.settings, 1, &table).outcome, ReportOutcome::Written);
  using Path = std::vector<std::int32_t>;
  struct Case {
    std::int32_t b;
    Path common;
    Path path;
  } cases[] = {
      {18, {14, 15}, {1, 2, 9, 14, 16, 18}},         // Kurt as the cousin he is listed as
      {17, {17}, {1, 3, 19, 22, 18, 17}},            // his mother through Mona's line
      {24, {17}, {1, 3, 19, 22, 18, 17, 24}},        // and her daughter by Rolf
      {12, {9}, {1, 2, 9, 12}},                      // a half aunt
      {6, {2}, {1, 2, 5, 6}},                        // a half niece
      {25, {2, 3}, {1, 2, 25}},                      // a brother
  };
  for (const Case& c : cases) {
    const std::optional<Relation> relation = RelationOf(table, 1, c.b);
    ASSERT_TRUE(relation.has_value()) << c.b;
    EXPECT_EQ(relation->commonAncestors, c.common) << c.b;
    EXPECT_EQ(relation->path, c.path) << c.b;
  }
}

TEST(HalfBloodTest, WithoutTheSettingTheHalfLinesAreLeftOut) {
  HalfFixture f(CollapsedFamily());
  Listing full;
  ASSERT_EQ(f.Run(1, false, &full).outcome, ReportOutcome::Written);
  EXPECT_EQ(full.rins, (Rins{2, 3, 25, 9, 10, 19, 20, 14, 15, 22, 16, 18, 21}));
  const std::string text = f.text;
  EXPECT_EQ(text.find("Half"), std::string::npos);
}

TEST(HalfBloodTest, EveryoneInTheFamilyReachesExactlyTheirBloodRelatives) {
  HalfFixture f(CollapsedFamily());
  const Pedigree pedigree = Pedigree::Of(*f.form, 26, 13);
  for (std::int32_t rin = 1; rin <= 26; ++rin) {
    Listing listing;
    ASSERT_EQ(f.Run(rin, true, &listing).outcome, ReportOutcome::Written);
    EXPECT_EQ(listing.rins, BloodRelatives(pedigree, rin)) << "RIN " << rin;
    EXPECT_EQ(listing.lines.size(), listing.rins.size()) << "RIN " << rin << ": listed twice";
  }
}

}  // namespace
}  // namespace kinspan
