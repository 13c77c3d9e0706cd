/*
 * Builds a small family database, damages it in one chosen way and watches how code reads the
 * result. A damage case edits the records in memory before they are written, or the finished files
 * afterwards; WriteDamagedDatabase keeps that order. The edits rely on the numbers that
 * AshFamily's people and marriages get. The file system at the end forwards reads unchanged, but
 * notes those that don't fit the record layout of the three database files.
 */
#include "tests/support/damaged_databases.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "database/readers.h"
#include "database/record_count.h"

namespace kinspan {

namespace {

// The smaller of the two sizes is taken because resize would otherwise pad a short file with zero
// bytes.
std::string CutTo(std::string bytes, std::size_t size) {
  bytes.resize(std::min(bytes.size(), size));
  return bytes;
}

// Cuts a file of `directory` to `size` bytes.
void Cut(MemoryFileSystem& files, const std::string& directory, const char* name,
         std::size_t size) {
  files.Put(directory + name, CutTo(files.Get(directory + name), size));
}

}  // namespace

// People and marriages are numbered from 1 in the order of these calls: Dad is 1, Eli 10, and the
// marriages are 1 to 4. The damage cases name records by these numbers, so a new person or
// marriage belongs at the end. Dad is a child of marriage 2 and the husband of 1 and 4, which
// gives the cases three generations and a husband with two marriages to tangle.
DatabaseBuilder AshFamily() {
  DatabaseBuilder db;
  auto dad = db.Person("Dad", "Ash", 'M').Born(1900);
  auto mum = db.Person("Mum", "Elm", 'F');
  auto amy = db.Person("Amy", "Ash", 'F');
  auto bea = db.Person("Bea", "Ash", 'F');
  auto cid = db.Person("Cid", "Ash", 'M');
  auto gus = db.Person("Gus", "Ash", 'M');
  auto gwen = db.Person("Gwen", "Oak", 'F');
  auto uli = db.Person("Uli", "Ash", 'M');
  auto kit = db.Person("Kit", "Ash", 'F');
  auto eli = db.Person("Eli", "Ash", 'M');
  db.Marriage(dad, mum, {amy, bea, cid});
  db.Marriage(gus, gwen, {dad, uli});
  // A 0 stands for the spouse who is not recorded.
  db.Marriage(uli, 0, {kit});
  db.Marriage(dad, 0, {eli});
  return db;
}

// Record numbers start at 1 and the vector at 0, so RIN 10 is element 9. A number outside the
// family, 0 included, makes at() throw.
IndividualRecord& PersonOf(PafDatabase& database, std::int32_t rin) {
  return database.individuals.at(static_cast<std::size_t>(rin - 1));
}

MarriageRecord& MarriageOf(PafDatabase& database, std::int32_t number) {
  return database.marriages.at(static_cast<std::size_t>(number - 1));
}

const std::vector<DamageCase>& DamageCases() {
  using D = PafDatabase;
  // Built once, on the first call. Each case fills one of its two functions and leaves the other
  // null. The functions capture nothing, so a case does the same damage however often it runs.
  static const std::vector<DamageCase> cases = {
      {"a child whose next sibling is herself",
       [](D& d) { PersonOf(d, kBea).nextSibling = kBea; }, nullptr},
      {"a sibling chain that goes round", [](D& d) { PersonOf(d, kCid).nextSibling = kAmy; },
       nullptr},
      {"a marriage that is its own next marriage",
       [](D& d) { MarriageOf(d, 1).husbandNextMarriage = 1; }, nullptr},
      {"a husband's marriage chain that goes round",
       [](D& d) { MarriageOf(d, 4).husbandNextMarriage = 1; }, nullptr},
      {"a wife's marriage chain that goes round",
       [](D& d) {
         // Gwen's chain now starts at marriage 1, goes to 2 and comes back to 1.
         MarriageOf(d, 1).wifeNextMarriage = 2;
         MarriageOf(d, 2).wifeNextMarriage = 1;
         PersonOf(d, kGwen).firstMarriage = 1;
       },
       nullptr},
      {"a name tree whose root is its own child",
       [](D& d) { d.names.nodes.at(0).left = d.names.nodes.at(0).right = 1; }, nullptr},
      {"a name tree that goes round",
       [](D& d) {
         // Node numbers start at 1, so at(1) is node 2. Node 1 leads to 2 on both sides, and 2
         // leads back to 1 on the left and to itself on the right.
         for (NameRecord& node : d.names.nodes) node.left = node.right = 2;
         d.names.nodes.at(1).left = 1;
       },
       nullptr},
      {"links beyond the counts",
       [](D& d) {
         // With ten people and four marriages, marriage 5 and husband 11 are the first numbers
         // past the end; the others lie far beyond it.
         PersonOf(d, kAmy).parentsMarriage = 99;
         PersonOf(d, kBea).nextSibling = 999;
         PersonOf(d, kUli).firstMarriage = 5;
         MarriageOf(d, 2).husband = 11;
         MarriageOf(d, 4).firstChild = 32767;
         MarriageOf(d, 1).husbandNextMarriage = 40;
       },
       nullptr},
      {"negative links",
       [](D& d) {
         // -32768 is the one 16-bit value whose negation doesn't fit in 16 bits.
         PersonOf(d, kAmy).parentsMarriage = -1;
         PersonOf(d, kBea).nextSibling = -32768;
         PersonOf(d, kUli).firstMarriage = -4;
         MarriageOf(d, 2).wife = -7;
         MarriageOf(d, 3).firstChild = -9;
         MarriageOf(d, 1).husbandNextMarriage = -1;
       },
       nullptr},
      {"name numbers beyond NAME2.DAT or negative",
       [](D& d) {
         PersonOf(d, kDad).surname = 30000;
         PersonOf(d, kDad).given1 = -2;
         PersonOf(d, kMum).title = 999;
         PersonOf(d, kAmy).birthPlace = {-1, 32767, 5000, 1};
       },
       nullptr},
      {"every link the largest number a link can hold",
       [](D& d) {
         for (IndividualRecord& person : d.individuals) {
           person.nextSibling = person.firstMarriage = person.parentsMarriage = 32767;
         }
       },
       nullptr},
      {"header counts larger than the files",
       [](D& d) {
         // The raised counts let the links below pass a check against the count, though no such
         // record is in the file.
         d.individualCount = 32767;
         d.marriageCount = 32767;
         PersonOf(d, kEli).parentsMarriage = 3000;
         MarriageOf(d, 1).husbandNextMarriage = 20000;
         MarriageOf(d, 3).firstChild = 500;  // an individual the file does not hold
         MarriageOf(d, 2).wife = 600;
       },
       nullptr},
      {"header counts beyond what 16-bit links can name",
       [](D& d) {
         d.individualCount = 2000000000;
         d.marriageCount = 99999;
       },
       nullptr},
      {"header counts smaller than the files",
       [](D& d) {
         // Cid (5) and those after him, and marriages 2 to 4, keep their records and the links to
         // them, but now lie past the counts.
         d.individualCount = 4;
         d.marriageCount = 1;
       },
       nullptr},
      {"a person who is his own parent",
       [](D& d) {
         PersonOf(d, kDad).parentsMarriage = 1;  // he is its husband
         MarriageOf(d, 1).firstChild = kDad;
       },
       nullptr},
      {"a person who is his own child",
       [](D& d) {
         // Only the way down is changed: marriage 1 lists Dad and then Amy as children, while
         // Dad's own parents' marriage is left alone.
         PersonOf(d, kDad).nextSibling = kAmy;
         MarriageOf(d, 1).firstChild = kDad;
       },
       nullptr},
      {"a marriage whose husband and wife are the same person",
       [](D& d) {
         MarriageOf(d, 1).wife = kDad;
         MarriageOf(d, 2).husband = kGwen;
       },
       nullptr},
      {"records cut short at the end of each file", nullptr,
       [](MemoryFileSystem& f, const std::string& dir) {
         // Record n starts at n times the record size, after a header of one record's length. 92 *
         // 10 + 50 thus keeps people 1 to 9 and 50 bytes of the tenth.
         Cut(f, dir, kIndividualFile, 92 * 10 + 50);  // Kit whole, Eli cut
         Cut(f, dir, kMarriageFile, 28 * 4 + 3);
         Cut(f, dir, kNameFile, 21 * 3 + 10);
       }},
      {"files that hold their headers alone", nullptr,
       [](MemoryFileSystem& f, const std::string& dir) {
         Cut(f, dir, kIndividualFile, 92);
         Cut(f, dir, kMarriageFile, 28);
       }},
      {"a NAME2.DAT of one record", nullptr,
       [](MemoryFileSystem& f, const std::string& dir) { Cut(f, dir, kNameFile, 21); }},
      {"an empty NAME2.DAT", nullptr,
       [](MemoryFileSystem& f, const std::string& dir) { Cut(f, dir, kNameFile, 0); }},
      {"records of nothing but 0xFF bytes", nullptr,
       [](MemoryFileSystem& f, const std::string& dir) {
         for (const char* name : {kIndividualFile, kMarriageFile, kNameFile}) {
           // Everything after the counts at the beginning of each file.
           std::string bytes = f.Get(dir + name);
           // The counts survive, so a reader still expects records and finds -1 in their signed
           // 16-bit links.
           for (std::size_t i = kCountHeaderSize; i < bytes.size(); ++i) bytes[i] = '\xFF';
           f.Put(dir + name, bytes);
         }
       }},
  };
  return cases;
}

// ASSERT_TRUE leaves only this function when the build fails, so the caller goes on with nothing
// written.
void WriteDamagedDatabase(MemoryFileSystem& files, const std::string& directory,
                          const DamageCase& damage) {
  PafDatabase database;
  Status built = AshFamily().Build(&database);
  ASSERT_TRUE(built.ok()) << built.message();
  if (damage.records) damage.records(database);
  WriteDatabase(files, directory, database);
  if (damage.files) damage.files(files, directory);
}

std::map<std::string, std::string> DatabaseFileContents(MemoryFileSystem& files,
                                                        const std::string& directory) {
  std::map<std::string, std::string> contents;
  for (const char* name : {kNameFile, kIndividualFile, kMarriageFile}) {
    contents[name] = files.Get(directory + name);
  }
  return contents;
}

// Both paths are normalized, so another spelling of the same path still matches. A result of 0
// means the path is none of the three files.
std::size_t RecordCheckingFileSystem::RecordSize(const std::string& path) const {
  const std::string key = MemoryFileSystem::Normalize(path);
  for (auto [name, size] : {std::pair{kIndividualFile, kIndividualRecordSize},
                            {kMarriageFile, kMarriageRecordSize}, {kNameFile, kNameRecordSize}}) {
    if (key == MemoryFileSystem::Normalize(directory_ + name)) return size;
  }
  return 0;
}

Status RecordCheckingFileSystem::BeforeEach(const std::string&) {
  ++operations;
  return Status::Ok();
}

// Accepts the count header at offset 0, or exactly one record at a later multiple of its size. For
// 28-byte marriages, 28 bytes at 56 is marriage 2, while 28 at 60 or 56 at 28 is stray. A stray
// read is noted and still carried out, so the caller's result doesn't change.
Status RecordCheckingFileSystem::ReadAt(const std::string& path, std::uint64_t offset,
                                        std::size_t length, std::string* bytes) {
  if (const std::size_t size = RecordSize(path); size != 0) {
    const bool header = offset == 0 && length == kCountHeaderSize;
    if (!header && (offset == 0 || offset % size != 0 || length != size)) {
      strayReads.push_back(path + " at " + std::to_string(offset) + " for " +
                           std::to_string(length));
    }
  }
  return ForwardingFileSystem::ReadAt(path, offset, length, bytes);
}

Status RecordCheckingFileSystem::ReadFile(const std::string& path, std::string* contents) {
  if (RecordSize(path) != 0) ++wholeReads;
  return ForwardingFileSystem::ReadFile(path, contents);
}

// Opening a database file as a stream counts as stray whatever is then read, since records are
// meant to be fetched by offset.
Status RecordCheckingFileSystem::OpenForReading(const std::string& path,
                                                std::unique_ptr<InputFile>* file) {
  if (RecordSize(path) != 0) strayReads.push_back("lines of " + path);
  return ForwardingFileSystem::OpenForReading(path, file);
}

}  // namespace kinspan
