// Sorting the index of names: 32,767 80-byte index lines in four shapes,
// each run from a fresh copy of the lines, with the index's own request
// (whole line as the key, exact bytes, ascending, elements 1 to N).
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "store/records.h"

namespace kinspan {
namespace {

constexpr std::uint32_t kLines = 32767;

enum class Shape { Random, Sorted, Reversed, AllEqual };

// A line as the index holds it: the entry cut or blank-filled to 79, then 0.
std::string IndexRecord(const std::string& entry) {
  std::string record = entry.substr(0, 79);
  record.resize(79, ' ');
  record.push_back('\0');
  return record;
}

// Names as a large family tree has them: few surnames, many repeats, so
// keys often share long beginnings.
std::vector<std::string> IndexLines(Shape shape) {
  static const char* kSyllables[] = {"AN", "BER", "CAR", "DAL", "EN",  "FOR", "GUN", "HAR",
                                     "JOR", "KEL", "LAN", "MOR", "NIL", "OS",  "PER", "RIC",
                                     "SON", "TER", "VAN", "WIL"};
  static const char* kGiven[] = {"John",  "Mary",  "William", "Elizabeth", "Thomas", "Sarah",
                                 "James", "Anna",  "Henry",   "Margaret",  "Peter",  "Ellen",
                                 "Hans",  "Maria", "Joseph",  "Catherine"};
  static const char* kCodes[] = {" - c", " - gc", " - f", " - m", " - 2ggf", " - 1c",
                                 " - 2c1r", " - u", " - a", " - n", " - s", " - b"};
  std::mt19937 random(1989);
  auto pick = [&random](auto& table) { return table[random() % std::size(table)]; };
  std::vector<std::string> lines;
  for (std::uint32_t n = 0; n < kLines; ++n) {
    std::string entry = std::string(pick(kSyllables)) + pick(kSyllables) + pick(kSyllables) +
                        ", " + pick(kGiven) + " " + pick(kGiven) + pick(kCodes);
    lines.push_back(IndexRecord(entry));
  }
  switch (shape) {
    case Shape::Random:
      break;
    case Shape::Sorted:
      std::sort(lines.begin(), lines.end());
      break;
    case Shape::Reversed:
      std::sort(lines.rbegin(), lines.rend());
      break;
    case Shape::AllEqual:
      std::fill(lines.begin(), lines.end(), lines.front());
      break;
  }
  return lines;
}

void SortIndexLines(benchmark::State& state, Shape shape) {
  std::vector<std::string> lines = IndexLines(shape);
  RecordArrays arrays;
  ArrayControlBlock block;
  block.SetRecordLength(80);
  block.SetStorageKind(1);
  block.SetElementCount(kLines + 1);  // element 0 is never used
  ArrayHandle handle = arrays.CreateArray(std::string(80, ' '), block);
  if (handle < 0) {
    state.SkipWithError("CreateArray failed");
    return;
  }
  block.SetHandle(handle);
  block.SetKeyPosition(0);
  block.SetKeyType(kStringKey);
  block.SetKeyLength(80);
  block.SetDescendingFlag(0);
  block.SetCaseFlag(1);
  block.SetFirstElement(1);
  block.SetLastElement(kLines);

  for (auto _ : state) {
    state.PauseTiming();
    for (std::uint32_t n = 0; n < kLines; ++n) {
      arrays.PutElement(handle, static_cast<std::int32_t>(n + 1), lines[n]);
    }
    state.ResumeTiming();
    if (arrays.SortArray(block) != 0) state.SkipWithError("SortArray failed");
  }

  // The figure counts only if the sort was right.
  std::sort(lines.begin(), lines.end());
  std::string record(80, '\0');
  for (std::uint32_t n = 0; n < kLines; ++n) {
    arrays.GetElement(handle, static_cast<std::int32_t>(n + 1), record);
    if (record != lines[n]) {
      state.SkipWithError("lines out of order");
      break;
    }
  }
  arrays.FreeArray(handle);
}

BENCHMARK_CAPTURE(SortIndexLines, random, Shape::Random)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortIndexLines, sorted, Shape::Sorted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortIndexLines, reversed, Shape::Reversed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortIndexLines, all_equal, Shape::AllEqual)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kinspan

BENCHMARK_MAIN();
