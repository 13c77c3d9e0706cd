// Writes the seed corpus of the database fuzzer: a few small databases,
// sound and damaged, each as one input (database_input.h).
//
//   make_fuzz_seeds DIRECTORY    (fuzz/corpus/database)
#include <cstdio>
#include <fstream>
#include <string>

#include "database/readers.h"
#include "fuzz/database_input.h"
#include "host/memory_file_system.h"
#include "import/paf_families.h"
#include "import/paf_writer.h"
#include "tests/support/database_builder.h"
#include "tests/support/synthetic_tree.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\DB\\";

DatabaseBuilder ThreeGenerations() {
  DatabaseBuilder db;
  auto john = db.Person("John Henry", "Smith", 'M').Born(1900).BirthPlace({"Leeds", "Yorkshire"});
  auto mary = db.Person("Mary", "Brown", 'F').Died(1970);
  auto ruth = db.Person("Ruth", "Green", 'F');
  auto alice = db.Person("Alice", "Smith", 'F').Born(1925);
  auto tom = db.Person("Tom", "Smith", 'M').Title("Jr");
  auto paul = db.Person("Paul", "Smith", 'M');
  auto hugh = db.Person("Hugh", "King", 'M');
  auto carl = db.Person("Carl", "King", 'M');
  auto father = db.Person("John", "Smith", 'M').Born(1870).Died(1940);
  auto mother = db.Person("Ann", "Smithson", 'F');
  auto bob = db.Person("Bob", "Smith", 'M');
  auto ned = db.Person("Ned", "Smith", 'M');
  db.Deleted();
  db.Marriage(john, mary, {alice, tom});
  db.Marriage(john, ruth, {paul});
  db.Marriage(hugh, alice, {carl});
  db.Marriage(father, mother, {john, bob});
  db.Marriage(bob, 0, {ned});
  return db;
}

// The same family with its links bent back on themselves.
Status Damaged(PafDatabase* database) {
  if (Status status = ThreeGenerations().Build(database); !status.ok()) return status;
  database->individuals[3].nextSibling = 4;          // Alice is her own next sibling
  database->individuals[0].parentsMarriage = 1;      // John is his own parents' child
  database->marriages[1].husbandNextMarriage = 1;    // John's marriages go round
  database->marriages[2].husband = 3;                // Ruth is both husband ...
  database->marriages[2].wife = 3;                   // ... and wife
  database->individuals[6].firstMarriage = -5;       // a negative link
  database->individuals[7].nextSibling = 30000;      // beyond the count
  database->names.nodes[0].left = 1;                 // the name tree's root is its own child
  return Status::Ok();
}

// The database as written into a memory file system, saved as one input.
Status Save(const PafDatabase& database, const std::string& path) {
  MemoryFileSystem files;
  files.MakeDirectory(kDir);
  if (Status status = WritePafDatabase(files, kDir, database); !status.ok()) return status;
  DatabaseFiles parts;
  parts.names = files.Get(kDir + kNameFile);
  parts.individuals = files.Get(kDir + kIndividualFile);
  parts.marriages = files.Get(kDir + kMarriageFile);
  std::ofstream out(path, std::ios::binary);
  out << JoinDatabaseInput(parts);
  out.close();
  return out ? Status::Ok() : Status::Failure(path + ": cannot be written");
}

int Main(const std::string& directory) {
  PafDatabase family;
  PafDatabase damaged;
  PafDatabase shortFile;
  PafDatabase synthetic;
  Status status = ThreeGenerations().Build(&family);
  if (status.ok()) status = Damaged(&damaged);
  if (status.ok()) {
    // A header that counts far more records than the file holds.
    shortFile = family;
    shortFile.individualCount = 32767;
    shortFile.marriages.resize(2);
    SyntheticTreeOptions options;
    options.individuals = 80;
    status = BuildPafDatabase(BuildSyntheticTree(options).families, &synthetic);
  }
  for (const auto& [database, name] :
       {std::pair{&family, "family.db"}, {&damaged, "damaged.db"}, {&shortFile, "short.db"},
        {&synthetic, "synthetic.db"}}) {
    if (status.ok()) status = Save(*database, directory + "/" + name);
  }
  if (!status.ok()) std::fprintf(stderr, "make_fuzz_seeds: %s\n", status.message().c_str());
  return status.ok() ? 0 : 1;
}

}  // namespace
}  // namespace kinspan

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIRECTORY\n");
    return 2;
  }
  return kinspan::Main(argv[1]);
}
