// Importing the 529-person washington.ged: the GEDCOM reading alone, the
// whole job into an in-memory file system, and the whole job as the
// command does it, from the disk to the disk.
//
//   import_bench                       the benchmark
//   import_bench --write-gedcom FILE   writes the 32,767-person synthetic
//                                      tree as a GEDCOM file, for the
//                                      whole-process figures of kinspan-import

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/memory_file_system.h"
#include "host/real_file_system.h"
#include "import/gedcom_import.h"
#include "import/import_job.h"
#include "tests/support/synthetic_tree.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

std::string SampleGedcom() {
  std::ifstream in(std::string(KINSPAN_GEDCOM_TEST_DIR) + "/washington.ged", std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

const std::string& Washington() {
  static const std::string text = SampleGedcom();
  return text;
}

void BM_ReadGedcom(benchmark::State& state) {
  if (Washington().empty()) return state.SkipWithError("washington.ged not found");
  for (auto _ : state) {
    GedcomImport result = ImportGedcom(Washington());
    benchmark::DoNotOptimize(result.database.people.data());
  }
  state.counters["people"] =
      static_cast<double>(ImportGedcom(Washington()).database.individualCount);
}
BENCHMARK(BM_ReadGedcom)->Unit(benchmark::kMillisecond);

void BM_ImportIntoMemory(benchmark::State& state) {
  if (Washington().empty()) return state.SkipWithError("washington.ged not found");
  for (auto _ : state) {
    MemoryFileSystem files;
    files.Put("C:\\WASHGTON.GED", Washington());
    ImportReport report = ImportGedcomFile(files, "C:\\WASHGTON.GED", "C:\\DB", {});
    if (!report.status.ok()) return state.SkipWithError(report.status.message().c_str());
  }
}
BENCHMARK(BM_ImportIntoMemory)->Unit(benchmark::kMillisecond);

void BM_ImportOnDisk(benchmark::State& state) {
  if (Washington().empty()) return state.SkipWithError("washington.ged not found");
  TempDir temp;
  DriveMap hostPaths;
  hostPaths.drives['C'] = "/";
  RealFileSystem files(hostPaths);
  std::string gedcom = temp.prefix() + "washington.ged";
  if (!files.WriteFile(gedcom, Washington()).ok()) return state.SkipWithError("cannot write");
  for (auto _ : state) {
    ImportReport report = ImportGedcomFile(files, gedcom, temp.prefix() + "DB", {.force = true});
    if (!report.status.ok()) return state.SkipWithError(report.status.message().c_str());
  }
}
BENCHMARK(BM_ImportOnDisk)->Unit(benchmark::kMillisecond);

std::string GedcomDate(const DateParts& date) {
  static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::string text;
  if (date.day != 0) text += std::to_string(date.day) + " ";
  if (date.month >= 1 && date.month <= 12) text += std::string(kMonths[date.month - 1]) + " ";
  return text + std::to_string(date.year);
}

// The tree as GEDCOM: @I<rin>@ for each person, so the RINs stay; the
// families in marriage order; each family's children listed last to first,
// as the import links them. Births get one of a few places.
std::string SyntheticGedcom(const SyntheticTree& tree) {
  static constexpr const char* kPlaces[] = {
      "Boston, Suffolk, Massachusetts, USA", "York, Yorkshire, England",
      "Hartford, Hartford, Connecticut, USA", "Bristol, Gloucestershire, England",
      "Salem, Essex, Massachusetts, USA"};
  const PafFamilies& families = tree.families;
  std::vector<std::vector<std::size_t>> spouseIn(families.people.size());
  std::vector<std::size_t> childOf(families.people.size(), 0);
  for (std::size_t m = 0; m < families.marriages.size(); ++m) {
    const PafMarriage& marriage = families.marriages[m];
    for (std::int32_t rin : {marriage.husband, marriage.wife}) {
      if (rin != 0) spouseIn[static_cast<std::size_t>(rin - 1)].push_back(m + 1);
    }
    for (std::int32_t child : marriage.children) childOf[static_cast<std::size_t>(child - 1)] = m + 1;
  }
  std::string out = "0 HEAD\n1 SOUR SYNTHETIC\n1 GEDC\n2 VERS 5.5.1\n1 CHAR ASCII\n";
  for (std::size_t i = 0; i < families.people.size(); ++i) {
    const PafPerson& person = families.people[i];
    out += "0 @I" + std::to_string(i + 1) + "@ INDI\n1 NAME " + person.given1;
    if (!person.given2.empty()) out += " " + person.given2;
    out += " /" + person.surname + "/\n1 SEX " + std::string(1, person.sex) + "\n";
    if (person.birth) {
      out += "1 BIRT\n2 DATE " + GedcomDate(*person.birth) + "\n2 PLAC " + kPlaces[i % 5] + "\n";
    }
    if (person.death) out += "1 DEAT\n2 DATE " + GedcomDate(*person.death) + "\n";
    for (std::size_t m : spouseIn[i]) out += "1 FAMS @F" + std::to_string(m) + "@\n";
    if (childOf[i] != 0) out += "1 FAMC @F" + std::to_string(childOf[i]) + "@\n";
  }
  for (std::size_t m = 0; m < families.marriages.size(); ++m) {
    const PafMarriage& marriage = families.marriages[m];
    out += "0 @F" + std::to_string(m + 1) + "@ FAM\n";
    if (marriage.husband != 0) out += "1 HUSB @I" + std::to_string(marriage.husband) + "@\n";
    if (marriage.wife != 0) out += "1 WIFE @I" + std::to_string(marriage.wife) + "@\n";
    for (auto child = marriage.children.rbegin(); child != marriage.children.rend(); ++child) {
      out += "1 CHIL @I" + std::to_string(*child) + "@\n";
    }
  }
  return out + "0 TRLR\n";
}

int WriteGedcom(const char* path) {
  std::ofstream file(path, std::ios::binary);
  file << SyntheticGedcom(BuildSyntheticTree());
  file.close();
  if (!file) {
    std::cerr << "cannot write " << path << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace kinspan

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-gedcom") == 0) {
    return kinspan::WriteGedcom(argv[2]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
