// A search that matches nobody, over the largest database a 16-bit RIN can
// reach, through the host's file system: the database opened (its three
// files read and decoded), then every record of its form looked at; and
// the same search as the interactive program makes it, on the database
// the session holds, which is only looked at to see that it has not
// changed.

#include <benchmark/benchmark.h>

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

constexpr std::int32_t kIndividuals = 32767;

// Everyone male, so a search for sex F reads every record and shows none.
PafDatabase AllMen() {
  PafDatabase database;
  database.individuals.resize(kIndividuals);
  for (IndividualRecord& individual : database.individuals) individual.sex = 'M';
  return database;
}

// Searches again and again; `openEach`: the database opened for each
// search, else once for all, as the session holds it.
void RunSearches(benchmark::State& state, bool openEach) {
  TempDir dir;
  RealFileSystem files;
  const std::string directory = dir.prefix();
  Status written = WritePafDatabase(files, directory, AllMen());
  Result<Database> opened = OpenDatabase(files, directory);
  // A count the search could not read would make it end at once.
  if (!written.ok() || !opened.ok() || opened.value().individualCount != kIndividuals) {
    state.SkipWithError("the database cannot be written and opened whole");
    return;
  }
  IndividualRecord record;
  for (auto _ : state) {
    MemoryConsole console;
    console.PushKeys({kKeyTab, kKeyTab, 'f', kKeyF1});  // sex F, then search
    std::int32_t rin = 0;
    if (openEach) opened = OpenDatabase(files, directory);
    SearchIndividual(console, files, opened.value(), rin, kNormalColours, kMessageColours, record);
    if (rin != 0) state.SkipWithError("the search found someone");
    benchmark::DoNotOptimize(rin);
  }
  state.counters["records"] = kIndividuals;
}

void BM_SearchMatchingNobody(benchmark::State& state) { RunSearches(state, true); }
BENCHMARK(BM_SearchMatchingNobody)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SearchOnTheOpenDatabase(benchmark::State& state) { RunSearches(state, false); }
BENCHMARK(BM_SearchOnTheOpenDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace kinspan

BENCHMARK_MAIN();
