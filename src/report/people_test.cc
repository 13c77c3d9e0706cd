/*
 * Checks the lines that ForEachPerson and PersonLine give together for a small database of four
 * records. The fixture writes the database to an in-memory file system, and Lines reads it back on
 * each call, so a test can change the count or the name showing first.
 */
#include "report/people.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/memory_file_system.h"
#include "tests/support/database_builder.h"
#include "tests/support/database_form.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

struct PeopleFixture {
  PeopleFixture() {
    DatabaseBuilder db;
    db.Person("John Henry", "Smith", 'M').Title("Jr.").Born(1820).Died(1891);  // 1
    db.Deleted();                                                              // 2
    db.Person("Ann", "Lee", 'F').Born(1990);                                   // 3: living
    db.Person("", "Moss", 'F').Christened(1850);                               // 4
    db.WriteTo(files, kDir);
  }

  // Returns the lines gathered up to any failure; the status of the walk goes to the caller only
  // when asked for.
  std::vector<std::string> Lines(const NameShowing& showing, Status* status = nullptr) {
    std::vector<std::string> lines;
    Status read =
        ForEachPerson(*FormOf(files, kDir), count, showing,
                      [&lines](const Person& person) { lines.push_back(PersonLine(person).text); });
    if (status != nullptr) *status = read;
    return lines;
  }

  MemoryFileSystem files;
  // This stands in for the header's count of individuals, and the deleted record is included in
  // it.
  std::int32_t count = 4;
};

TEST(PeopleTest, EveryoneButTheDeletedInRinOrderAsTheReportLineShowsThem) {
  PeopleFixture fixture;
  EXPECT_EQ(fixture.Lines({}), (std::vector<std::string>{
                                   "     1.  John Henry SMITH Jr. (1820-1891)",
                                   "     3.  Ann LEE (1990-)",
                                   "     4.  ________________ MOSS (1850-)",
                               }));
}

TEST(PeopleTest, PrivateShowsTheLivingAsLivingWithoutYears) {
  PeopleFixture fixture;
  // Ann was born 34 years before 2024 and has no death recorded, so she is the one shown as
  // living.
  const LivingTable living = FindLiving(*FormOf(fixture.files, kDir), CalendarDate{1, 1, 2024});
  EXPECT_EQ(fixture.Lines({&living}),
            (std::vector<std::string>{
                "     1.  John Henry SMITH Jr. (1820-1891)",  // died
                "     3.  Living LEE",
                "     4.  ________________ MOSS (1850-)",  // christened 174 years before
            }));
}

TEST(PeopleTest, ARecordTheFileDoesNotHoldEndsTheListWithItsReason) {
  PeopleFixture fixture;
  fixture.count = 6;  // the header counts more than the file holds
  Status status;
  // RINs 1, 3 and 4 are visited before the walk stops at RIN 5, which the file does not hold.
  EXPECT_EQ(fixture.Lines({}, &status).size(), 3u);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.message(), "");
}

}  // namespace
}  // namespace kinspan
