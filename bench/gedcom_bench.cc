// GEDCOM files of the synthetic tree at any size, for the benchmarks of
// opening a GEDCOM directly; and the GEDCOM reading at sizes a PAF
// database can hold.
//
//   gedcom_bench --write-gedcom N FILE   writes an N-person tree as a GEDCOM,
//                                        prints the RIN of a middle-generation
//                                        person (one whose report reaches most
//                                        of the tree)
//   gedcom_bench                         the benchmarks

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "import/gedcom_import.h"
#include "tests/support/synthetic_gedcom.h"
#include "tests/support/synthetic_tree.h"

namespace kinspan {
namespace {

int WriteGedcom(const char* count, const char* path) {
  char* end = nullptr;
  const long individuals = std::strtol(count, &end, 10);
  if (*end != '\0' || individuals < 2 || individuals > 100000000) {
    std::cerr << "gedcom_bench: " << count << " is not a number of individuals\n";
    return 2;
  }
  SyntheticTree tree =
      BuildSyntheticTree({static_cast<std::int32_t>(individuals), 1, /*beyondPaf=*/true});
  std::ofstream out(path, std::ios::binary);
  WriteSyntheticGedcom(tree.families, out);
  out.close();
  if (!out) {
    std::cerr << "gedcom_bench: cannot write " << path << '\n';
    return 1;
  }
  std::cout << tree.MiddleGenerationRin() << '\n';
  return 0;
}

std::string GedcomOf(std::int32_t individuals) {
  std::ostringstream text;
  WriteSyntheticGedcom(BuildSyntheticTree({individuals, 1}).families, text);
  return text.str();
}

// The importer's reading (lines, records, RINs, texts) of a tree's GEDCOM.
void BM_ReadSyntheticGedcom(benchmark::State& state) {
  const std::string text = GedcomOf(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    GedcomImport result = ImportGedcom(text);
    benchmark::DoNotOptimize(result.database.people.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadSyntheticGedcom)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kinspan

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write-gedcom") == 0) {
    return kinspan::WriteGedcom(argv[2], argv[3]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
