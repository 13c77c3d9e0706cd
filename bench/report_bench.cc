// A headless relatives report for someone in a middle generation of a
// connected tree of 32,767 individuals (and one with and without the
// half-blood relatives, for someone with many), on the host's file system: the
// run reads the three files once, into a snapshot, and writes nothing but
// its output. Run with the database alone in its directory and with
// 20,000 other files beside it, which cost only when the directory is
// read. bench/whole_process.sh measures the real binary the same way.
//
//   report_bench                      the benchmark, with its counters
//   report_bench --write-tree DIR     writes the tree, prints the RIN to report
//   report_bench --headless ARGS...   one headless run, as kinspan --rin ...
//                                     (for /usr/bin/time -v without the tree
//                                     generation in the figures)

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "host/clock.h"
#include "host/forwarding_file_system.h"
#include "host/real_file_system.h"
#include "shell/headless.h"
#include "tests/support/synthetic_tree.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

// Counts the operations that open a file.
class CountingFileSystem : public ForwardingFileSystem {
 public:
  explicit CountingFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}
  long opens = 0;

  Status ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                std::string* bytes) override {
    ++opens;
    return ForwardingFileSystem::ReadAt(path, offset, length, bytes);
  }
  Status ReadFile(const std::string& path, std::string* contents) override {
    ++opens;
    return ForwardingFileSystem::ReadFile(path, contents);
  }
  Status WriteFile(const std::string& path, std::string_view contents) override {
    ++opens;
    return ForwardingFileSystem::WriteFile(path, contents);
  }
  Status AppendFile(const std::string& path, std::string_view contents) override {
    ++opens;
    return ForwardingFileSystem::AppendFile(path, contents);
  }
  Status OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) override {
    ++opens;
    return ForwardingFileSystem::OpenForReading(path, file);
  }
  Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    ++opens;
    return ForwardingFileSystem::OpenForWriting(path, file);
  }
  Status OpenForAppending(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    ++opens;
    return ForwardingFileSystem::OpenForAppending(path, file);
  }
};

// Lines of the report that list a relative: "   123.  Name".
long RelativeLines(const std::string& report) {
  long count = 0;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() > 9 && line.compare(6, 3, ".  ") == 0 && line[5] >= '0' && line[5] <= '9') {
      ++count;
    }
  }
  return count;
}

// Empty files that have nothing to do with the database, beside it.
bool AddUnrelatedFiles(const std::string& prefix, long count) {
  for (long i = 0; i < count; ++i) {
    const std::string path = prefix + "photo" + std::to_string(i) + ".jpg";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    close(fd);
  }
  return true;
}

// Argument: how many unrelated files share the database directory.
void BM_HeadlessReport(benchmark::State& state) {
  TempDir dir;
  RealFileSystem setup;
  SyntheticTree tree = BuildSyntheticTree();
  if (Status status = WriteSyntheticTree(setup, dir.prefix(), tree); !status.ok()) {
    state.SkipWithError(status.message().c_str());
    return;
  }
  if (!AddUnrelatedFiles(dir.prefix(), state.range(0))) {
    state.SkipWithError("cannot add the unrelated files");
    return;
  }
  const std::string rin = std::to_string(tree.MiddleGenerationRin());
  SystemClock clock;
  long relatives = 0;
  long opens = 0;
  int scans = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    RealFileSystem real;  // a fresh process knows nothing of the directory
    CountingFileSystem files(real);
    std::ostringstream out, err;
    HeadlessOptions options;
    options.sources.push_back(RinSource{false, std::stoi(rin), "", ""});
    options.directory = dir.path();
    int code = RunHeadless(options, files, clock, out, err);
    if (code != 0) state.SkipWithError(err.str().c_str());
    std::string report = out.str();
    relatives = RelativeLines(report);
    opens = files.opens;
    scans = real.directoryScans();
    bytes = report.size();
    benchmark::DoNotOptimize(report);
  }
  state.counters["individuals"] = static_cast<double>(tree.families.people.size());
  state.counters["generations"] = tree.generations;
  state.counters["relatives"] = static_cast<double>(relatives);
  state.counters["opens"] = static_cast<double>(opens);
  state.counters["opens_per_relative"] =
      relatives > 0 ? static_cast<double>(opens) / static_cast<double>(relatives) : 0.0;
  state.counters["directory_scans"] = scans;
  state.counters["unrelated_files"] = static_cast<double>(state.range(0));
  state.counters["report_bytes"] = static_cast<double>(bytes);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_kb"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_HeadlessReport)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The report with and without the half-blood relatives (argument 1 and
// 0) for RIN 8529 of the same tree, the one of every 211th RIN from 300
// whose report --half lengthens most (by 2,221 relatives to 23,453). The
// complete report may take at most twice the time of the other.
constexpr std::int32_t kHalfBloodRin = 8529;

void BM_HalfBloodReport(benchmark::State& state) {
  TempDir dir;
  RealFileSystem setup;
  SyntheticTree tree = BuildSyntheticTree();
  if (Status status = WriteSyntheticTree(setup, dir.prefix(), tree); !status.ok()) {
    state.SkipWithError(status.message().c_str());
    return;
  }
  SystemClock clock;
  long relatives = 0;
  long alsoLines = 0;
  for (auto _ : state) {
    RealFileSystem real;
    std::ostringstream out, err;
    HeadlessOptions options;
    options.sources.push_back(RinSource{false, kHalfBloodRin, "", ""});
    options.directory = dir.path();
    options.halfBlood = state.range(0) != 0;
    if (RunHeadless(options, real, clock, out, err) != 0) state.SkipWithError(err.str().c_str());
    const std::string report = out.str();
    relatives = RelativeLines(report);
    alsoLines = 0;
    for (std::size_t at = report.find(" (also "); at != std::string::npos;
         at = report.find(" (also ", at + 1)) {
      ++alsoLines;
    }
    benchmark::DoNotOptimize(report);
  }
  state.counters["rin"] = kHalfBloodRin;
  state.counters["half"] = static_cast<double>(state.range(0));
  state.counters["relatives"] = static_cast<double>(relatives);
  state.counters["index_also"] = static_cast<double>(alsoLines);
}
BENCHMARK(BM_HalfBloodReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

int WriteTree(const std::string& directory) {
  RealFileSystem files;
  SyntheticTree tree = BuildSyntheticTree();
  std::string prefix = directory;
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  if (Status status = WriteSyntheticTree(files, prefix, tree); !status.ok()) {
    std::cerr << status.message() << "\n";
    return 1;
  }
  std::cout << tree.MiddleGenerationRin() << "\n";
  return 0;
}

}  // namespace
}  // namespace kinspan

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-tree") == 0) return kinspan::WriteTree(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "--headless") == 0) {
    kinspan::RealFileSystem files;
    kinspan::SystemClock clock;
    return kinspan::RunHeadless(argc - 1, argv + 1, files, clock, std::cout, std::cerr);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
