#include "report/living_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/memory_file_system.h"
#include "import/paf_writer.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/database_builder.h"
#include "tests/support/database_form.h"

namespace kinspan {
namespace {

constexpr CalendarDate kToday{3, 7, 2026};

// The form of the records `db` states, record n at [n].
FamilyForm FormOf(const PafDatabase& database) {
  FamilyForm::Table<IndividualRecord> individuals{"INDIV2.DAT", Status::Ok(), {{}}};
  FamilyForm::Table<MarriageRecord> marriages{"MARR2.DAT", Status::Ok(), {{}}};
  individuals.records.insert(individuals.records.end(), database.individuals.begin(),
                             database.individuals.end());
  marriages.records.insert(marriages.records.end(), database.marriages.begin(),
                           database.marriages.end());
  return FamilyForm(std::move(individuals), std::move(marriages), {});
}

PafDatabase Built(const DatabaseBuilder& db) {
  PafDatabase database;
  EXPECT_TRUE(db.Build(&database).ok());
  return database;
}

// One small family per rule: the person judged has no dates of their
// own, and one relative's birth (or another of their events, which no
// birth comes after) lies exactly the rule's years before the report
// (dead), or one year less (living).
TEST(LivingTableTest, EachRuleAtItsDistance) {
  using State = std::function<std::int32_t(DatabaseBuilder&, int year)>;
  struct Case {
    const char* rule;
    int yearsAgo;
    State state;  // states the family; returns the RIN judged
  } cases[] = {
      {"a child", 95,
       [](DatabaseBuilder& db, int year) {
         auto pat = db.Person("Pat", "Ash", 'M');
         db.Marriage(pat, 0, {db.Person("Cy", "Ash", 'M').Born(year)});
         return pat.rin();
       }},
      {"a child, as its mother", 95,
       [](DatabaseBuilder& db, int year) {
         auto pam = db.Person("Pam", "Ash", 'F');
         db.Marriage(db.Person("Al", "Ash", 'M'), pam, {db.Person("Cy", "Ash", 'M').Born(year)});
         return pam.rin();
       }},
      {"a child of a second marriage", 95,
       [](DatabaseBuilder& db, int year) {
         auto pat = db.Person("Pat", "Ash", 'M');
         db.Marriage(pat, db.Person("Eve", "Ray", 'F'), {db.Person("Bo", "Ash", 'M')});
         db.Marriage(pat, db.Person("Flo", "Ray", 'F'), {db.Person("Cy", "Ash", 'M').Born(year)});
         return pat.rin();
       }},
      {"a christened child", 95,
       [](DatabaseBuilder& db, int year) {
         auto pat = db.Person("Pat", "Ash", 'M');
         db.Marriage(pat, 0, {db.Person("Cy", "Ash", 'M').Christened(year)});
         return pat.rin();
       }},
      {"a child known by its death alone", 95,
       [](DatabaseBuilder& db, int year) {
         auto pat = db.Person("Pat", "Ash", 'M');
         db.Marriage(pat, 0, {db.Person("Cy", "Ash", 'M').Died(year)});
         return pat.rin();
       }},
      {"a grandchild", 80,
       [](DatabaseBuilder& db, int year) {
         auto pat = db.Person("Pat", "Ash", 'M');
         auto son = db.Person("Sid", "Ash", 'M');
         db.Marriage(pat, 0, {son});
         db.Marriage(son, 0, {db.Person("Gil", "Ash", 'M').Born(year)});
         return pat.rin();
       }},
      {"a great-grandchild", 65,
       [](DatabaseBuilder& db, int year) {
         auto pat = db.Person("Pat", "Ash", 'M');
         auto son = db.Person("Sid", "Ash", 'M');
         auto grandson = db.Person("Gus", "Ash", 'M');
         db.Marriage(pat, 0, {son});
         db.Marriage(son, 0, {grandson});
         db.Marriage(grandson, 0, {db.Person("Gil", "Ash", 'M').Born(year)});
         return pat.rin();
       }},
      {"the father", 150,
       [](DatabaseBuilder& db, int year) {
         auto kid = db.Person("Kit", "Ash", 'F');
         db.Marriage(db.Person("Pat", "Ash", 'M').Born(year), db.Person("Pam", "Ash", 'F'), {kid});
         return kid.rin();
       }},
      {"the mother", 150,
       [](DatabaseBuilder& db, int year) {
         auto kid = db.Person("Kit", "Ash", 'F');
         db.Marriage(0, db.Person("Pam", "Ash", 'F').Christened(year), {kid});
         return kid.rin();
       }},
      {"the father, known by his burial alone", 150,
       [](DatabaseBuilder& db, int year) {
         auto kid = db.Person("Kit", "Ash", 'F');
         db.Marriage(db.Person("Pat", "Ash", 'M').Buried(year), 0, {kid});
         return kid.rin();
       }},
      {"a sibling", 120,
       [](DatabaseBuilder& db, int year) {
         auto kid = db.Person("Kit", "Ash", 'F');
         db.Marriage(0, 0,
                     {db.Person("Ben", "Ash", 'M'), kid, db.Person("Bea", "Ash", 'F').Born(year)});
         return kid.rin();
       }},
  };
  for (const Case& c : cases) {
    for (const bool longEnough : {true, false}) {
      DatabaseBuilder db;
      const std::int32_t judged = c.state(db, kToday.year - c.yearsAgo + (longEnough ? 0 : 1));
      const LivingTable living = FindLiving(FormOf(Built(db)), kToday);
      EXPECT_EQ(living.IsLiving(judged), !longEnough)
          << c.rule << " born " << (longEnough ? c.yearsAgo : c.yearsAgo - 1) << " years before";
    }
  }
}

// A line of four generations whose youngest was born 65 years before:
// each ancestor is judged by that birth at their own distance from it.
TEST(LivingTableTest, DescendantsCountByTheirGeneration) {
  DatabaseBuilder db;
  auto great = db.Person("Ada", "Ash", 'F');
  auto grand = db.Person("Bo", "Ash", 'M');
  auto parent = db.Person("Cy", "Ash", 'M');
  auto child = db.Person("Di", "Ash", 'F').Born(1961);
  db.Marriage(0, great, {grand});
  db.Marriage(grand, 0, {parent});
  db.Marriage(parent, 0, {child});
  const FamilyForm form = FormOf(Built(db));
  const std::vector<LifeFacts> facts = GatherLifeFacts(form);
  EXPECT_EQ(facts[great].greatGrandchildBorn, 1961);
  EXPECT_EQ(facts[great].grandchildBorn, 0);
  EXPECT_EQ(facts[grand].grandchildBorn, 1961);
  EXPECT_EQ(facts[parent].childBorn, 1961);
  EXPECT_EQ(facts[child].parentBorn, 0);
  const LivingTable living = FindLiving(form, kToday);
  EXPECT_FALSE(living.IsLiving(great));
  EXPECT_TRUE(living.IsLiving(grand));
  EXPECT_TRUE(living.IsLiving(parent));
  EXPECT_TRUE(living.IsLiving(child));
}

// Each relation takes the earliest year among those relatives, each
// relative's the earliest of their events; a brother's or sister's year
// is never the person's own.
TEST(LivingTableTest, RelativesGiveTheirEarliestYearAndSiblingsLeaveThePersonOut) {
  DatabaseBuilder db;
  auto dad = db.Person("Al", "Ash", 'M').Born(1860);
  auto mum = db.Person("Bea", "Ash", 'F').Christened(1850);
  auto eldest = db.Person("Cy", "Ash", 'M').Born(1880);
  auto middle = db.Person("Di", "Ash", 'F').Born(1890).Christened(1885);
  auto youngest = db.Person("Ed", "Ash", 'M');
  auto only = db.Person("Fay", "Ray", 'F').Born(1900);
  db.Marriage(dad, mum, {youngest, eldest, middle});
  db.Marriage(0, 0, {only});
  const std::vector<LifeFacts> facts = GatherLifeFacts(FormOf(Built(db)));
  EXPECT_EQ(facts[dad].childBorn, 1880);
  EXPECT_EQ(facts[mum].childBorn, 1880);
  EXPECT_EQ(facts[middle].born, 1885);
  EXPECT_EQ(facts[eldest].parentBorn, 1850);
  EXPECT_EQ(facts[eldest].siblingBorn, 1885);
  EXPECT_EQ(facts[middle].siblingBorn, 1880);
  EXPECT_EQ(facts[youngest].siblingBorn, 1880);
  EXPECT_EQ(facts[only].siblingBorn, 0);
}

// A deleted record is nobody's relative, and links that lead out of the
// files or to nothing are passed over.
TEST(LivingTableTest, DeletedRelativesAndBrokenLinksCountForNothing) {
  DatabaseBuilder db;
  auto pat = db.Person("Pat", "Ash", 'M');
  auto gone = db.Deleted();
  auto kid = db.Person("Kit", "Ash", 'F');
  auto old = db.Person("Old", "Ash", 'F').Born(1800);
  auto lost = db.Person("Lou", "Ash", 'F');
  db.Marriage(pat, 0, {gone});
  const std::int32_t broken = db.Marriage(0, 0, {old});
  db.Marriage(0, 0, {lost});
  PafDatabase database = Built(db);
  database.individuals[gone - 1].birthDate = PackDate({1800, 0, 0, DateQualifier::Plain});
  database.marriages[broken - 1].husband = 99;
  database.marriages[broken - 1].wife = -3;
  database.individuals[lost - 1].parentsMarriage = 40;
  const LivingTable living = FindLiving(FormOf(database), kToday);
  EXPECT_TRUE(living.IsLiving(pat));
  EXPECT_TRUE(living.IsLiving(kid));
  EXPECT_TRUE(living.IsLiving(lost));
  EXPECT_FALSE(living.IsLiving(old));
  EXPECT_TRUE(living.IsLiving(lost + 1));  // beyond the form: not judged, so hidden
  EXPECT_TRUE(living.IsLiving(-1));
}

// What a GEDCOM may hold beyond a PAF record: a marriage 95 years before,
// and a death told with no date or place.
TEST(LivingTableTest, UnrecordedMarriageYearsAndDeathsCount) {
  DatabaseBuilder db;
  auto al = db.Person("Al", "Ash", 'M');
  auto bea = db.Person("Bea", "Ash", 'F');
  auto cy = db.Person("Cy", "Ray", 'M');
  auto di = db.Person("Di", "Ray", 'F');
  db.Marriage(al, bea);  // 1
  db.Marriage(cy, di);   // 2
  const FamilyForm form = FormOf(Built(db));
  UnrecordedFacts unrecorded;
  unrecorded.marriageYear = {0, 1931, 1932};
  unrecorded.died = {false, false, false, false, true};
  const LivingTable living = FindLiving(form, kToday, &unrecorded);
  EXPECT_FALSE(living.IsLiving(al));
  EXPECT_FALSE(living.IsLiving(bea));
  EXPECT_TRUE(living.IsLiving(cy));
  EXPECT_FALSE(living.IsLiving(di));
  EXPECT_TRUE(FindLiving(form, kToday).IsLiving(al));
}

// The table a run made once is the one every report reads; without it a
// report makes its own from the database's form.
TEST(LivingTableTest, TheRunsTableOrOneMadeFromTheForm) {
  DatabaseBuilder db;
  auto pat = db.Person("Pat", "Ash", 'M');
  auto kid = db.Person("Kit", "Ash", 'F').Born(1150);
  auto young = db.Person("Yo", "Ash", 'F').Born(2001);
  db.Marriage(pat, 0, {kid});
  const FamilyForm form = FormOf(Built(db));
  OutputSettings settings;
  const std::shared_ptr<const LivingTable> made = LivingTableOf(settings, form, kToday);
  EXPECT_FALSE(made->IsLiving(pat));
  EXPECT_FALSE(made->IsLiving(kid));
  EXPECT_TRUE(made->IsLiving(young));
  settings.living = std::make_shared<const LivingTable>(std::vector<bool>{false, true, true, true});
  EXPECT_EQ(LivingTableOf(settings, form, kToday), settings.living);
  // No database: nobody can be judged, so nobody is shown.
  EXPECT_TRUE(LivingTableOf(OutputSettings{}, FamilyForm{}, kToday)->IsLiving(pat));
}

// Links that go round, point nowhere or out of the files, and files cut
// short: the table is still made, over what the files hold.
TEST(LivingTableTest, EveryDamagedDatabaseGivesATable) {
  for (const DamageCase& damage : DamageCases()) {
    SCOPED_TRACE(damage.what);
    MemoryFileSystem files;
    WriteDamagedDatabase(files, "C:\\ASH\\", damage);
    const LivingTable living =
        FindLiving(*kinspan::FormOf(files, "C:\\ASH\\"), CalendarDate{1, 1, 4000});
    EXPECT_TRUE(living.IsLiving(kAshPeople + 40));
  }
}

}  // namespace
}  // namespace kinspan
