// GEDCOM files of the synthetic tree at any size, for the benchmarks of
// opening a GEDCOM directly; and the GEDCOM reading at sizes a PAF
// database can hold.
//
//   gedcom_bench --write-gedcom N FILE   writes an N-person tree as a GEDCOM,
//                                        prints the RIN of a middle-generation
//                                        person (one whose report reaches most
//                                        of the tree)
//   gedcom_bench --load FILE             opens FILE as a GEDCOM in memory, as
//                                        kinspan does, and prints the time,
//                                        the peak memory and their figures
//                                        per individual
//   gedcom_bench                         the benchmarks

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/real_file_system.h"
#include "import/gedcom_family_form.h"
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

// The whole of opening the file: one read, the parts read on every
// processor, the form built. Run it once per process, so that the peak is
// this file's.
int Load(const char* path) {
  RealFileSystem files;
  const auto start = std::chrono::steady_clock::now();
  Result<OpenedGedcom> opened = OpenGedcomFile(files, path);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  if (!opened.ok()) {
    std::cerr << "gedcom_bench: " << opened.status().message() << '\n';
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
  const FamilyForm& form = *opened.value().form;
  const double people = form.individualsHeld();
  std::cout << form.individualsHeld() << " individuals, " << form.marriagesHeld()
            << " marriages: load " << took.count() << " ms (" << 1e6 * took.count() / people
            << " ns per individual), peak " << peakBytes / (1 << 20) << " MB ("
            << peakBytes / people << " bytes per individual), "
            << opened.value().warnings.Total() << " warnings\n";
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
    benchmark::DoNotOptimize(result.records.individuals.data());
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
  if (argc == 3 && std::strcmp(argv[1], "--load") == 0) return kinspan::Load(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
