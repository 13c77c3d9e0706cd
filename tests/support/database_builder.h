#ifndef KINSPAN_TESTS_SUPPORT_DATABASE_BUILDER_H_
#define KINSPAN_TESTS_SUPPORT_DATABASE_BUILDER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "database/dates.h"
#include "host/file_system.h"
#include "host/status.h"
#include "import/paf_families.h"

namespace kinspan {

// A PAF database stated in a test in a few lines:
//
//   DatabaseBuilder db;
//   auto john = db.Person("John Henry", "Smith", 'M').Born(1820).Died(1891);
//   auto mary = db.Person("Mary", "Jones", 'F').Born({1825, 3, 2, DateQualifier::About});
//   auto ann = db.Person("Ann", "Smith", 'F').BirthPlace({"Leeds", "Yorkshire"});
//   db.Marriage(john, mary, {ann});
//   db.Deleted();
//   db.WriteTo(files, "C:\\DB\\");
//
// People get RINs 1, 2, ... in the order they are stated, marriages
// numbers 1, 2, ... likewise; children are given in link order.
class DatabaseBuilder {
 public:
  // A stated person; converts to its RIN. Setters return the handle, so
  // they chain, and stay valid while more people are added.
  class PersonRef {
   public:
    PersonRef& Title(std::string title);
    PersonRef& Identifier(std::string identifier);
    PersonRef& Born(int year, int month = 0, int day = 0);
    PersonRef& Born(DateParts date);
    PersonRef& Christened(int year, int month = 0, int day = 0);
    PersonRef& Christened(DateParts date);
    PersonRef& Died(int year, int month = 0, int day = 0);
    PersonRef& Died(DateParts date);
    PersonRef& Buried(int year, int month = 0, int day = 0);
    PersonRef& Buried(DateParts date);
    PersonRef& BirthPlace(PlaceLevels place);
    PersonRef& ChristeningPlace(PlaceLevels place);
    PersonRef& DeathPlace(PlaceLevels place);
    PersonRef& BurialPlace(PlaceLevels place);

    std::int32_t rin() const { return rin_; }
    operator std::int32_t() const { return rin_; }

   private:
    friend class DatabaseBuilder;
    PersonRef(DatabaseBuilder* builder, std::int32_t rin) : builder_(builder), rin_(rin) {}
    PafPerson& person() const;

    DatabaseBuilder* builder_;
    std::int32_t rin_;
  };

  // `given` holds up to three given names separated by blanks (any
  // further words go with the third); sex 'M', 'F' or any other byte.
  PersonRef Person(const std::string& given, const std::string& surname, char sex);
  // A deleted record: sex 'D' and nothing else unless set.
  PersonRef Deleted();
  // The new marriage's number. 0 stands for a missing husband or wife.
  std::int32_t Marriage(std::int32_t husband, std::int32_t wife,
                        std::vector<std::int32_t> children = {});

  // The families as stated, for a test to change before writing.
  PafFamilies& families() { return families_; }
  const PafFamilies& families() const { return families_; }
  // The records with every link decided, for a test to damage them.
  Status Build(PafDatabase* database) const;
  // Writes the three files into `directory` (ending in a backslash),
  // creating it if need be; a failure fails the running test with its
  // message.
  void WriteTo(FileSystem& files, const std::string& directory) const;
  Status TryWriteTo(FileSystem& files, const std::string& directory) const;

 private:
  PafFamilies families_;
};

// Writes already decided (perhaps damaged) records; a failure fails the
// running test.
void WriteDatabase(FileSystem& files, const std::string& directory, const PafDatabase& database);

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_DATABASE_BUILDER_H_
