// Importing the 529-person washington.ged: the GEDCOM reading alone, the
// whole job into an in-memory file system, and the whole job as the
// command does it, from the disk to the disk.
//
//   import_bench   the benchmark
//
// The 32,767-person synthetic tree as a GEDCOM file, for the whole-process
// figures of kinspan-import: gedcom_bench --write-gedcom 32767 FILE.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "host/memory_file_system.h"
#include "host/real_file_system.h"
#include "import/gedcom_import.h"
#include "import/import_job.h"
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
    benchmark::DoNotOptimize(result.records.individuals.data());
  }
  state.counters["people"] =
      static_cast<double>(ImportGedcom(Washington()).records.individualCount);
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

}  // namespace
}  // namespace kinspan

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
