// --relate on every kind of relationship: half-blood, more than one way,
// by one marriage, and more further relationships than are written out.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/memory_file_system.h"
#include "shell/headless.h"
#include "tests/support/database_builder.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

// Writes the database once into an in-memory file system and runs the command on it as often as a
// test likes.
struct RelateFixture {
  explicit RelateFixture(const DatabaseBuilder& db) { db.WriteTo(files, kDir); }

  // Both streams are emptied first, so they hold this run's answer alone. The result is the exit
  // code: 0 for a relationship found, 1 for none.
  int Relate(int a, int b) {
    out.str("");
    err.str("");
    return RunHeadless({"--relate", std::to_string(a), std::to_string(b), "--utf8", kDir}, files,
                       clock, out, err);
  }
  // Without a newline, find gives npos and the whole text comes back.
  std::string FirstLine() const { return out.str().substr(0, out.str().find('\n')); }

  MemoryFileSystem files;
  FixedClock clock{CalendarDate{11, 2, 2024}};
  std::ostringstream out;
  std::ostringstream err;
};

// Tom and Liz's daughters Anne and Mary; Hal's daughter Bess by Anne and
// his daughter Kit by Mary (who married Will), and his son Ned by Jane.
// Anne's brother Rob married Joan, whose sister is Meg; Jane's son Sim
// by her first husband Abe.
DatabaseBuilder Court() {
  // The tests name people by the numbers beside them, which follow the order of the Person calls,
  // so a new person belongs after Zed.
  DatabaseBuilder db;
  auto tom = db.Person("Tom", "Bull", 'M');   // 1
  auto liz = db.Person("Liz", "Howe", 'F');   // 2
  auto anne = db.Person("Anne", "Bull", 'F');  // 3
  auto mary = db.Person("Mary", "Bull", 'F');  // 4
  auto hal = db.Person("Hal", "Rose", 'M');   // 5
  // Bess has both years, Kit a birth only and the others none, which gives the three forms in the
  // paths: "(1533-1603)", "(1524-)" and nothing.
  auto bess = db.Person("Bess", "Rose", 'F').Born(1533).Died(1603);  // 6
  auto kit = db.Person("Kit", "Carr", 'F').Born(1524);               // 7
  auto will = db.Person("Will", "Carr", 'M');  // 8
  auto jane = db.Person("Jane", "Seam", 'F');  // 9
  auto ned = db.Person("Ned", "Rose", 'M');   // 10
  auto rob = db.Person("Rob", "Bull", 'M');   // 11
  auto joan = db.Person("Joan", "Park", 'F');  // 12
  auto meg = db.Person("Meg", "Park", 'F');   // 13
  auto abe = db.Person("Abe", "Seam", 'M');   // 14
  auto sim = db.Person("Sim", "Seam", 'M');   // 15
  auto pa = db.Person("Pa", "Park", 'M');     // 16
  // In no marriage and no family, for the answer that there is no relationship.
  db.Person("Zed", "Zoo", 'M');               // 17
  db.Marriage(tom, liz, {anne, mary, rob});
  db.Marriage(hal, anne, {bess});
  db.Marriage(hal, mary, {kit});
  // No children: Will is tied to Kit and Bess only through his marriage to Mary.
  db.Marriage(will, mary);
  db.Marriage(hal, jane, {ned});
  db.Marriage(rob, joan);
  // With one parent on record, the path between the sisters Joan and Meg has to go through Pa.
  db.Marriage(pa, 0, {joan, meg});
  db.Marriage(abe, jane, {sim});
  return db;
}

// Bess and Kit share their father Hal, and their mothers are sisters. The half-sister link gives
// 1/2 x 1/2 = 25%, and the cousin link gives 2 x 1/16 = 12.5% through Tom and Liz, together 37.5%.
TEST(RelateAnswersTest, HalfSisterAndFirstCousinAtOnce) {
  RelateFixture f(Court());
  EXPECT_EQ(f.Relate(6, 7), 0) << f.err.str();
  EXPECT_EQ(f.out.str(),
            "RIN 7 Kit CARR in the complete report of RIN 6: Half Siblings - hs (half-sister)\n"
            "Common ancestor: RIN 5 Hal ROSE\n"
            "Path:\n"
            "     6.  Bess ROSE (1533-1603)\n"
            "     5.  Hal ROSE\n"
            "     7.  Kit CARR (1524-)\n"
            "Also: First Cousins - 1c (first cousin), through RIN 1 and RIN 2:\n"
            "     6.  Bess ROSE (1533-1603)\n"
            "     3.  Anne BULL\n"
            "     1.  Tom BULL\n"
            "     4.  Mary BULL\n"
            "     7.  Kit CARR (1524-)\n"
            "Relatedness: 37.5%\n");
  // Either way round.
  EXPECT_EQ(f.Relate(7, 6), 0);
  EXPECT_EQ(f.FirstLine(),
            "RIN 6 Bess ROSE in the complete report of RIN 7: Half Siblings - hs (half-sister)");
  EXPECT_EQ(f.Relate(10, 6), 0);
  EXPECT_EQ(f.FirstLine(),
            "RIN 6 Bess ROSE in the complete report of RIN 10: Half Siblings - hs (half-sister)");
  // Ned and Bess share only Hal, so the 25% stands alone. The newlines around it pin the whole
  // line.
  EXPECT_NE(f.out.str().find("\nRelatedness: 25%\n"), std::string::npos);
}

// The marriage may come last, as with an aunt's husband (6, 8), or first, as with a wife's sister
// (11, 13); for the couple themselves (5, 9) no further term follows. The pairs 6, 5 and 4, 11 are
// blood relatives and must keep the ordinary wording.
TEST(RelateAnswersTest, ByOneMarriage) {
  RelateFixture f(Court());
  struct Case {
    int a;
    int b;
    const char* line;
  } cases[] = {
      {6, 5, "RIN 5 Hal ROSE in the complete report of RIN 6: Parents - f (father)"},
      {7, 8, "RIN 8 Will CARR is the husband of RIN 4, the mother of RIN 7: stepfather"},
      {6, 8, "RIN 8 Will CARR is the husband of RIN 4, the aunt of RIN 6: uncle by marriage"},
      {6, 12, "RIN 12 Joan PARK is the wife of RIN 11, the uncle of RIN 6: aunt by marriage"},
      {11, 13, "RIN 13 Meg PARK is the sister of RIN 12, the wife of RIN 11: sister-in-law"},
      {12, 3, "RIN 3 Anne BULL is the sister of RIN 11, the husband of RIN 12: sister-in-law"},
      {5, 15, "RIN 15 Sim SEAM is the son of RIN 9, the wife of RIN 5: stepson"},
      {12, 1, "RIN 1 Tom BULL is the father of RIN 11, the husband of RIN 12: father-in-law"},
      {5, 9, "RIN 9 Jane SEAM is the wife of RIN 5"},
      {4, 11, "RIN 11 Rob BULL in the complete report of RIN 4: Siblings - b (brother)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.Relate(c.a, c.b), 0) << c.line;
    EXPECT_EQ(f.FirstLine(), c.line);
  }
  // The path goes through the marriage.
  ASSERT_EQ(f.Relate(11, 13), 0);
  // Compared to the end of the output, so no relatedness line may follow a path through a
  // marriage.
  EXPECT_EQ(f.out.str().substr(f.out.str().find("Path:\n")),
            "Path:\n"
            "    11.  Rob BULL\n"
            "    12.  Joan PARK\n"
            "    16.  Pa PARK\n"
            "    13.  Meg PARK\n");
  EXPECT_EQ(f.Relate(6, 17), 1);
  EXPECT_EQ(f.out.str(), "RIN 17 is not related by blood to RIN 6\n");
}

TEST(RelateAnswersTest, AsAPageWithThePaths) {
  RelateFixture f(Court());
  // One person without a relationship makes the exit code 1, yet the page is still written with an
  // answer for each number. These runs bypass Relate, so the streams are not emptied between them.
  ASSERT_EQ(RunHeadless({"--relate", "6", "7", "17", "--output", "C:\\R.HTM", kDir}, f.files,
                        f.clock, f.out, f.err),
            1);  // RIN 17 is no relative
  const std::string page = f.files.Get("C:\\R.HTM");
  EXPECT_EQ(page.find("<!DOCTYPE html>"), 0u);
  EXPECT_NE(page.find("<h2>RIN 7 Kit CARR in the complete report of RIN 6"), std::string::npos);
  EXPECT_NE(page.find("<li><span class=\"rin\">5.</span>Hal ROSE</li>"), std::string::npos);
  EXPECT_NE(page.find("<h2>RIN 17 is not related by blood to RIN 6</h2>"), std::string::npos);
  // The page went to the file alone. The check for a doctype at position 0 below also relies on
  // this stream being empty here.
  EXPECT_EQ(f.out.str(), "");
  // --format says so whatever the name; a PDF there is none.
  ASSERT_EQ(RunHeadless({"--relate", "6", "7", "--format", "html", kDir}, f.files, f.clock, f.out,
                        f.err),
            0);
  EXPECT_EQ(f.out.str().find("<!DOCTYPE html>"), 0u);
  EXPECT_EQ(RunHeadless({"--relate", "6", "7", "--format", "pdf", kDir}, f.files, f.clock, f.out,
                        f.err),
            2);
  EXPECT_NE(f.err.str().find("--relate writes no pdf"), std::string::npos);
}

// Two people whose 64 ancestors six generations up are the same, through
// different people between: fifth cousins through 32 couples.
DatabaseBuilder FifthCousins() {
  // Numbers run in order of creation: 1 to 64 for the top, 65 to 96 for the first Ash row, 97 to
  // 128 for the first Birch row, then 31 more Ash and 31 more Birch.
  DatabaseBuilder db;
  std::vector<std::int32_t> top;
  top.reserve(64);
  for (int i = 0; i < 64; ++i) {
    top.push_back(db.Person("Top" + std::to_string(i), "Elder", i % 2 == 0 ? 'M' : 'F'));
  }
  // Each side's generations from the top down to one person.
  auto line = [&db](const std::string& surname, std::size_t couples) {
    std::vector<std::int32_t> level;
    for (std::size_t i = 0; i < couples; ++i) {
      // Men and women alternate, so neighbours 2i and 2i + 1 can be married to each other in the
      // next step.
      level.push_back(db.Person("Kin" + std::to_string(i), surname, i % 2 == 0 ? 'M' : 'F'));
    }
    return level;
  };
  std::vector<std::int32_t> a = line("Ash", 32);
  std::vector<std::int32_t> b = line("Birch", 32);
  // Each top couple has one child on either side, which makes it a common ancestor couple by a
  // line of its own.
  for (std::size_t i = 0; i < 32; ++i) db.Marriage(top[2 * i], top[2 * i + 1], {a[i], b[i]});
  for (std::vector<std::int32_t>* side : {&a, &b}) {
    const std::string surname = side == &a ? "Ash" : "Birch";
    // Marries neighbours and goes down to their children, 32, 16, 8, 4, 2, 1, until one person is
    // left on this side.
    while (side->size() > 1) {
      std::vector<std::int32_t> below = line(surname, side->size() / 2);
      for (std::size_t i = 0; i < below.size(); ++i) {
        db.Marriage((*side)[2 * i], (*side)[2 * i + 1], {below[i]});
      }
      *side = below;
    }
  }
  return db;
}

TEST(RelateAnswersTest, TwentyFurtherRelationshipsAndHowManyMore) {
  DatabaseBuilder db = FifthCousins();
  RelateFixture f(db);
  // The lower Birch rows come last with 16 + 8 + 4 + 2 + 1 = 31 people, so of 190 in all the last
  // Ash is 159 and the last Birch 190.
  const int a = static_cast<int>(db.families().people.size()) - 31;  // the last Ash
  const int b = static_cast<int>(db.families().people.size());
  ASSERT_EQ(f.Relate(a, b), 0) << f.err.str();
  std::vector<std::string> also;
  std::istringstream lines(f.out.str());
  std::string last;
  for (std::string line; std::getline(lines, line); last = line) {
    if (line.starts_with("Also: ")) also.push_back(line);
    if (line == "and 11 more") {
      // `last` is the line before this one. It must not be a heading, so the twentieth
      // relationship still has its path written out.
      EXPECT_EQ(last.find("Also"), std::string::npos);
    }
  }
  // Of the 32 couples one is the main answer, 20 are listed here and 11 are only counted.
  ASSERT_EQ(also.size(), 20u) << f.out.str();
  // The closest first, then by RIN: all are fifth cousins, so by RIN.
  EXPECT_EQ(also[0], "Also: Fifth Cousins - 5c (fifth cousin), through RIN 3 and RIN 4:");
  // RIN 1 and 2 are in the main answer, so entry 0 starts at 3 and entry 19 is at 3 + 2 x 19 = 41.
  EXPECT_EQ(also[19], "Also: Fifth Cousins - 5c (fifth cousin), through RIN 41 and RIN 42:");
  // Each of the 64 shared ancestors is six steps from both people and adds 1/4096; together that
  // is 1/64, or 1.5625%, shown as 1.562%.
  EXPECT_NE(f.out.str().find("\nand 11 more\nRelatedness: 1.562%\n"), std::string::npos)
      << f.out.str();
}

}  // namespace
}  // namespace kinspan
