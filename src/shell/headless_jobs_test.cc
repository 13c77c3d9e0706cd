// Headless batches on several threads give what one thread gives: the
// same bytes in the same order, the same messages, the same exit code,
// and after a failure nothing that one thread would not write.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/forwarding_file_system.h"
#include "host/memory_file_system.h"
#include "host/real_file_system.h"
#include "shell/headless.h"
#include "tests/support/database_builder.h"
#include "tests/support/synthetic_tree.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

const std::string kDir = "C:\\PAF\\";
constexpr char kOutput[] = "C:\\OUT.TXT";

// What one run left: its exit code, its standard output and messages,
// and every write it tried on the output file, in order.
struct RunRecord {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::vector<std::string> writes;
};

std::string Joined(const std::vector<std::string>& writes) {
  std::string bytes;
  for (const std::string& write : writes) bytes += write;
  return bytes;
}

// The same run on one thread and on many; the threads write each report
// in one piece, so the bytes written are compared, not the writes. An
// output that failed is not kept, so its bytes are not.
void ExpectSameRun(const RunRecord& one, const RunRecord& many) {
  EXPECT_EQ(many.exitCode, one.exitCode);
  EXPECT_EQ(many.err, one.err);
  EXPECT_TRUE(many.out == one.out) << "standard output differs";
  if (one.err.find("No space left on device") == std::string::npos) {
    EXPECT_TRUE(Joined(many.writes) == Joined(one.writes)) << "the output file differs";
  }
}

// An output file that holds `capacity` bytes, like a disk that fills
// up: a write beyond them stores what fits and fails, and so does every
// write after it. Every write tried is logged, failed ones included.
class FillingOutputFile : public OutputFile {
 public:
  FillingOutputFile(std::size_t capacity, std::vector<std::string>* writes)
      : capacity_(capacity), writes_(writes) {}
  Status Write(std::string_view bytes) override {
    writes_->emplace_back(bytes);
    if (full_ || bytes.size() > capacity_ - stored_) {
      stored_ = capacity_;
      full_ = true;
      return Status::Failure(std::string(kOutput) + ": No space left on device");
    }
    stored_ += bytes.size();
    return Status::Ok();
  }
  Status Close() override {
    return full_ ? Status::Failure(std::string(kOutput) + ": No space left on device")
                 : Status::Ok();
  }

 private:
  std::size_t capacity_;
  std::vector<std::string>* writes_;
  std::size_t stored_ = 0;
  bool full_ = false;
};

// The database in memory; the output file, when named, is a
// FillingOutputFile that never reaches the file system, which the
// reports only read.
class BatchFixture : public ForwardingFileSystem {
 public:
  BatchFixture() : ForwardingFileSystem(memory) {
    EXPECT_TRUE(memory.MakeDirectory("C:\\PAF").ok());
  }

  Status OpenReplacing(const std::string& path, const WriteCheck& check,
                       std::unique_ptr<OutputFile>* file) override {
    if (path != kOutput) return ForwardingFileSystem::OpenReplacing(path, check, file);
    *file = std::make_unique<FillingOutputFile>(capacity, &log);
    return Status::Ok();
  }

  RunRecord Go(int jobs, std::vector<std::string> args) {
    args.insert(args.begin(), "--jobs=" + std::to_string(jobs));
    std::ostringstream out;
    std::ostringstream err;
    log.clear();
    RunRecord run;
    run.exitCode = RunHeadless(args, *this, clock, out, err);
    run.out = out.str();
    run.err = err.str();
    run.writes = log;
    return run;
  }

  MemoryFileSystem memory;
  FixedClock clock{CalendarDate{5, 9, 2025}};
  std::size_t capacity = static_cast<std::size_t>(-1);
  std::vector<std::string> log;
};

// RINs of a synthetic tree of a few thousand, with the lines a batch
// file can hold besides: RINs beyond the tree, RIN 0, lines without a
// number, a RIN given twice.
std::string MixedBatch(const SyntheticTree& tree) {
  const auto count = static_cast<std::int32_t>(tree.families.people.size());
  std::string batch;
  for (std::int32_t rin = 1; rin <= count; rin += 37) batch += std::to_string(rin) + "\n";
  batch += std::to_string(tree.MiddleGenerationRin()) + "\n";
  batch += "0\nnobody\n" + std::to_string(count + 1) + "\n\n12\n-4\n12\n99999999999\n";
  for (std::int32_t rin = 2; rin <= count; rin += 251) batch += std::to_string(rin) + "\n";
  return batch;
}

TEST(HeadlessJobsTest, ABatchOnEightThreadsIsByteForByteTheOneOnOne) {
  BatchFixture f;
  const SyntheticTree tree = BuildSyntheticTree({3000, 7});
  ASSERT_TRUE(WriteSyntheticTree(f.memory, kDir, tree).ok());
  ASSERT_TRUE(f.memory.WriteFile("C:\\MIXED.RIN", MixedBatch(tree)).ok());
  for (bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "CP437");
    std::vector<std::string> args = {"--batch", "C:\\MIXED.RIN", "--rin", "5", kDir};
    if (utf8) args.insert(args.begin(), "--utf8");
    const RunRecord one = f.Go(1, args);
    EXPECT_EQ(one.exitCode, kHeadlessSomeNotWritten);
    EXPECT_GT(one.out.size(), 100000U);  // many reports were written
    EXPECT_NE(one.err.find("MIXED.RIN line"), std::string::npos) << one.err;
    for (int jobs : {8, 3}) {
      SCOPED_TRACE(jobs);
      ExpectSameRun(one, f.Go(jobs, args));
    }
  }
}

// In UTF-8 the threads give the surnames their accented capitals as one
// thread does.
TEST(HeadlessJobsTest, Utf8CapitalsOnEveryThread) {
  BatchFixture f;
  DatabaseBuilder db;
  auto karl = db.Person("Karl", "M\x81ller", 'M');  // 1
  auto ida = db.Person("Ida", "\x90mond", 'F');     // 2
  auto eva = db.Person("Eva", "M\x81ller", 'F');    // 3
  db.Marriage(karl, ida, {eva});
  db.WriteTo(f.memory, kDir);
  const std::vector<std::string> args = {"--utf8", "--rin", "1", "--rin", "3", "--rin", "2", kDir};
  const RunRecord one = f.Go(1, args);
  EXPECT_NE(one.out.find("     3.  Eva M\xC3\x9CLLER\n"), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("\xC3\x89MOND, Ida - m\n"), std::string::npos) << one.out;
  ExpectSameRun(one, f.Go(4, args));
}

// A deleted record, a RIN out of range and a skipped line in the middle
// of the run are told in their places, and the reports after them come.
TEST(HeadlessJobsTest, MessagesInTheMiddleComeInTheirPlaces) {
  BatchFixture f;
  DatabaseBuilder db;
  auto ole = db.Person("Ole", "Lund", 'M');  // 1
  auto kim = db.Person("Kim", "Berg", 'F');  // 2
  auto ida = db.Person("Ida", "Lund", 'F');  // 3
  db.Deleted();                              // 4
  db.Marriage(ole, kim, {ida});
  db.WriteTo(f.memory, kDir);
  ASSERT_TRUE(f.memory.WriteFile("C:\\B.RIN", "1\n4\n2\nabc\n9\n3\n").ok());
  const RunRecord one = f.Go(1, {"--batch", "C:\\B.RIN", kDir});
  EXPECT_EQ(one.err,
            "kinspan: RIN 4: Individual record is deleted.\n"
            "kinspan: C:\\B.RIN line 4 skipped: it holds no number: abc\n"
            "kinspan: RIN 9: RINs must be between 1 and 4\n");
  ExpectSameRun(one, f.Go(8, {"--batch", "C:\\B.RIN", kDir}));
}

// The output file fills up at every point of a run in turn: on eight
// threads the same writes are tried (none after the failure that one
// thread would not try), with the same message and exit code.
TEST(HeadlessJobsTest, AnOutputThatFillsUpFailsAsOnOneThread) {
  BatchFixture f;
  const SyntheticTree tree = BuildSyntheticTree({400, 3});
  ASSERT_TRUE(WriteSyntheticTree(f.memory, kDir, tree).ok());
  std::string batch;
  for (int rin = 1; rin <= 400; rin += 23) batch += std::to_string(rin) + "\n";
  ASSERT_TRUE(f.memory.WriteFile("C:\\B.RIN", batch).ok());
  const std::vector<std::string> args = {"--batch", "C:\\B.RIN", "--output", kOutput, kDir};
  const RunRecord whole = f.Go(1, args);
  ASSERT_EQ(whole.exitCode, kHeadlessAllWritten) << whole.err;
  std::size_t total = 0;
  for (const std::string& write : whole.writes) total += write.size();
  ASSERT_GT(total, 0u);
  for (std::size_t capacity :
       {std::size_t{0}, std::size_t{1}, total / 7, total / 3 + 5, total / 2, total - 1, total}) {
    SCOPED_TRACE(capacity);
    f.capacity = capacity;
    const RunRecord one = f.Go(1, args);
    if (capacity < total) {
      EXPECT_EQ(one.exitCode, kHeadlessSomeNotWritten);
      EXPECT_NE(one.err.find("No space left on device"), std::string::npos) << one.err;
      if (capacity < total / 2) {
        EXPECT_LT(one.writes.size(), whole.writes.size());
      }
    }
    ExpectSameRun(one, f.Go(8, args));
  }
}

// The host's file system, its database file names in lower case so that
// every name is matched again, and the output a real file.
TEST(HeadlessJobsTest, OnTheHostFileSystemTheOutputFileIsTheSame) {
  TempDir temp;
  DriveMap drives;
  drives.drives = {{'C', "/"}};
  drives.workingDirectory = temp.path();
  RealFileSystem files(drives);
  const SyntheticTree tree = BuildSyntheticTree({2000, 5});
  ASSERT_TRUE(WriteSyntheticTree(files, temp.prefix(), tree).ok());
  for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    fs::rename(temp.prefix() + name, temp.prefix() + lower);
  }
  std::string batch;
  for (int rin = 1; rin <= 2000; rin += 41) batch += std::to_string(rin) + "\n";
  std::ofstream(temp.prefix() + "b.rin") << batch;
  FixedClock clock{CalendarDate{5, 9, 2025}};
  std::string outputs[2];
  int jobs[2] = {1, 8};
  for (int i = 0; i < 2; ++i) {
    std::ostringstream out;
    std::ostringstream err;
    HeadlessOptions options;
    options.sources.push_back(RinSource{true, 0, "B.RIN", ""});
    options.outputFile = "OUT" + std::to_string(i) + ".TXT";
    options.jobs = jobs[i];
    options.directory = temp.path();
    EXPECT_EQ(RunHeadless(options, files, clock, out, err), 0) << err.str();
    std::ifstream in(temp.prefix() + options.outputFile, std::ios::binary);
    outputs[i] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_GT(outputs[0].size(), 10000U);
  EXPECT_TRUE(outputs[0] == outputs[1]) << "the output files differ";
}

}  // namespace
}  // namespace kinspan
