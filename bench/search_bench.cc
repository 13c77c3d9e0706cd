// A search that matches nobody, through the host's file system, over
// databases of 1,024 individuals up to the largest a 16-bit RIN can reach:
// the database opened (its three files read and decoded), then every
// record of its form looked at; and the same search as the interactive
// program makes it, on the database the session holds, which is only
// looked at to see that it has not changed. The time per individual
// should not grow with the database.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "database/database.h"
#include "database/records.h"
#include "host/memory_console.h"
#include "host/real_file_system.h"
#include "import/paf_writer.h"
#include "search/matching.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

// Everyone male, so a search for sex F reads every record and shows none.
PafDatabase AllMen(std::int32_t individuals) {
  PafDatabase database;
  database.individuals.resize(static_cast<std::size_t>(individuals));
  for (IndividualRecord& individual : database.individuals) individual.sex = 'M';
  return database;
}

// Searches again and again; `openEach`: the database opened for each
// search, else once for all, as the session holds it. Argument: the
// individuals.
void RunSearches(benchmark::State& state, bool openEach) {
  const auto individuals = static_cast<std::int32_t>(state.range(0));
  TempDir dir;
  RealFileSystem files;
  const std::string directory = dir.prefix();
  Status written = WritePafDatabase(files, directory, AllMen(individuals));
  Result<Database> opened = OpenDatabase(files, directory);
  // A count the search could not read would make it end at once.
  if (!written.ok() || !opened.ok() || opened.value().individualCount != individuals) {
    state.SkipWithError("the database cannot be written and opened whole");
    return;
  }
  IndividualRecord record;
  rusage start{};
  getrusage(RUSAGE_SELF, &start);
  const long faultsBefore = start.ru_minflt;
  for (auto _ : state) {
    MemoryConsole console;
    console.PushKeys({kKeyTab, kKeyTab, 'f', kKeyF1});  // sex F, then search
    std::int32_t rin = 0;
    if (openEach) opened = OpenDatabase(files, directory);
    SearchIndividual(console, files, opened.value(), rin, kNormalColours, kMessageColours, record);
    if (rin != 0) state.SkipWithError("the search found someone");
    benchmark::DoNotOptimize(rin);
  }
  state.counters["records"] = individuals;
  state.counters["us_per_1000_records"] = benchmark::Counter(
      static_cast<double>(individuals) / 1000.0,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["minor_faults_per_search"] =
      static_cast<double>(usage.ru_minflt - faultsBefore) / static_cast<double>(state.iterations());
}

void BM_SearchMatchingNobody(benchmark::State& state) { RunSearches(state, true); }
BENCHMARK(BM_SearchMatchingNobody)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(24576)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_SearchOnTheOpenDatabase(benchmark::State& state) { RunSearches(state, false); }
BENCHMARK(BM_SearchOnTheOpenDatabase)
    ->Arg(1024)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
}  // namespace kinspan

BENCHMARK_MAIN();
