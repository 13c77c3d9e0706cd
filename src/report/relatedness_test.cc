#include "report/relatedness.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"
#include "tests/support/database_builder.h"
#include "tests/support/database_form.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

Pedigree ReadBack(const DatabaseBuilder& db) {
  MemoryFileSystem files;
  db.WriteTo(files, kDir);
  return Pedigree::Of(*FormOf(files, kDir), static_cast<std::int32_t>(db.families().people.size()),
                      static_cast<std::int32_t>(db.families().marriages.size()));
}

// Two brothers married two sisters (double first cousins 7 and 8); the
// first brother has a son (9) by a second wife, who marries his cousin 8
// (their son 11); siblings 4 and 12 have a son 13 together; 14 is a
// stranger.
struct Family {
  Family() {
    auto p1 = db.Person("P", "One", 'M');        // 1
    auto p2 = db.Person("P", "Two", 'F');        // 2
    auto q1 = db.Person("Q", "One", 'M');        // 3
    auto b1 = db.Person("B", "One", 'M');        // 4
    auto b2 = db.Person("B", "Two", 'M');        // 5
    auto q2 = db.Person("Q", "Two", 'F');        // 6
    auto c1 = db.Person("C", "One", 'M');        // 7
    auto c2 = db.Person("C", "Two", 'F');        // 8
    auto h = db.Person("H", "Half", 'M');        // 9
    auto w = db.Person("W", "Wife", 'F');        // 10
    auto g = db.Person("G", "Grand", 'M');       // 11
    auto sister = db.Person("S", "One", 'F');    // 12
    auto inbred = db.Person("I", "One", 'M');    // 13
    db.Person("X", "Stranger", 'F');             // 14
    auto s1 = db.Person("S", "Wed", 'F');        // 15
    auto s2 = db.Person("S", "Wed", 'F');        // 16
    db.Marriage(p1, p2, {b1, b2, sister});
    db.Marriage(q1, q2, {s1, s2});
    db.Marriage(b1, s1, {c1});
    db.Marriage(b2, s2, {c2});
    db.Marriage(b1, w, {h});
    db.Marriage(h, c2, {g});
    db.Marriage(b1, sister, {inbred});
  }
  DatabaseBuilder db;
};

TEST(RelatednessTest, TheStandardCoefficients) {
  Family family;
  const Pedigree pedigree = ReadBack(family.db);
  struct Case {
    std::int32_t a;
    std::int32_t b;
    double r;
  } cases[] = {
      {4, 5, 0.5},      // full brothers
      {7, 4, 0.5},      // son and father
      {7, 1, 0.25},     // grandson
      {7, 9, 0.25},     // half brothers
      {7, 8, 0.25},     // double first cousins
      {9, 8, 0.125},    // first cousins; his mother is no relative
      {11, 4, 0.25 + 0.125},  // grandfather, and his brother's granddaughter's son
      {13, 4, 0.75},    // father and uncle at once
      {7, 7, 1.0},
      {7, 14, 0.0},
      {7, 99, 0.0},     // beyond the database
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Relatedness(pedigree, c.a, c.b), c.r) << c.a << " and " << c.b;
    EXPECT_DOUBLE_EQ(Relatedness(pedigree, c.b, c.a), c.r) << c.b << " and " << c.a;
  }
  // One table of coefficients answers many pairs alike.
  KinshipCoefficients coefficients(pedigree);
  EXPECT_DOUBLE_EQ(2 * coefficients.Of(7, 8), 0.25);
  EXPECT_DOUBLE_EQ(2 * coefficients.Of(13, 13), 1.25);  // inbred: 1 + F, F = 1/4
  EXPECT_DOUBLE_EQ(2 * coefficients.Of(8, 7), 0.25);
}

TEST(RelatednessTest, AParentLoopInADamagedDatabaseEnds) {
  DatabaseBuilder db;
  auto a = db.Person("A", "Loop", 'M');  // 1
  auto b = db.Person("B", "Loop", 'M');  // 2
  auto c = db.Person("C", "Loop", 'F');  // 3
  db.Marriage(a, c, {b});
  db.Marriage(b, 0, {a});
  const Pedigree pedigree = ReadBack(db);
  const double r = Relatedness(pedigree, a, b);
  EXPECT_GE(r, 0.5);
  EXPECT_LE(r, 1.0);
  EXPECT_DOUBLE_EQ(Relatedness(pedigree, c, b), 0.5);
}

TEST(RelatednessTest, PercentText) {
  struct Case {
    double fraction;
    const char* text;
  } cases[] = {
      {0.375, "37.5%"},     {0.25, "25%"},        {1.0, "100%"},         {1.25, "125%"},
      {0.0, "0%"},          {1.0 / 3, "33.33%"},  {0.00390625, "0.3906%"}, {0.0009765625, "0.09766%"},
      {0.125, "12.5%"},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentText(c.fraction), c.text) << c.fraction;
}

}  // namespace
}  // namespace kinspan
