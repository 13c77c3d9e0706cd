// Headless reports on the host's file system when the disk fails them: a
// full disk under the output, a database directory that takes no writes.
// Each says so in one line, claims nothing that was not written, and
// leaves the database files as they were.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/forwarding_file_system.h"
#include "host/real_file_system.h"
#include "shell/headless.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of a directory with its bytes.
std::map<std::string, std::string> Contents(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    files[entry.path().filename().string()] = Slurp(entry.path().string());
  }
  return files;
}

// A database in <temp>/db on the host, with C: as the host's root.
struct HostDatabase {
  HostDatabase() : files(Drives()) {
    fs::create_directory(dir());
    AshFamily().WriteTo(files, dir() + "/");
    original = Contents(dir());
  }
  DriveMap Drives() const {
    DriveMap drives;
    drives.drives = {{'C', "/"}};
    drives.workingDirectory = temp.path();
    return drives;
  }
  std::string dir() const { return temp.prefix() + "db"; }

  int Run(const std::vector<std::string>& args, FileSystem& through) {
    out.str("");
    err.str("");
    return RunHeadless(args, through, clock, out, err);
  }
  int Run(const std::vector<std::string>& args) { return Run(args, files); }

  // The database files byte for byte as before, and nothing left beside
  // them.
  void ExpectUntouched() const { EXPECT_EQ(Contents(dir()), original); }

  TempDir temp;
  RealFileSystem files;
  FixedClock clock{CalendarDate{3, 7, 1991}};
  std::ostringstream out;
  std::ostringstream err;
  std::map<std::string, std::string> original;
};

// A full disk under the output file: the run says so in one line and
// fails, whether the disk refuses a write during the reports or only the
// last one when the file is closed; nothing is claimed as written.
TEST(HeadlessFailingDiskTest, FullDiskUnderTheOutputFile) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  HostDatabase db;
  std::string batch;
  for (int i = 0; i < 200; ++i) batch += "3\n";  // more than the output holds back
  std::ofstream(db.temp.prefix() + "MANY.RIN") << batch;
  for (const char* rins : {"--rin=3", "--batch=MANY.RIN"}) {
    SCOPED_TRACE(rins);
    EXPECT_EQ(db.Run({rins, "--rin", "1", "--output", "/dev/full", db.dir()}), 1);
    const std::string err = db.err.str();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("kinspan: ", 0), 0u) << err;
    EXPECT_NE(err.find("/dev/full: No space left on device"), std::string::npos) << err;
    EXPECT_EQ(db.out.str(), "");
    db.ExpectUntouched();
  }
}

// A file system that fails every change under one directory as read-only
// media do, whoever the process runs as.
class ReadOnlyUnder : public ForwardingFileSystem {
 public:
  ReadOnlyUnder(FileSystem& inner, std::string prefix)
      : ForwardingFileSystem(inner), prefix_(std::move(prefix)) {}

  Status WriteFile(const std::string& path, std::string_view contents) override {
    return Under(path) ? Refuse(path) : ForwardingFileSystem::WriteFile(path, contents);
  }
  Status AppendFile(const std::string& path, std::string_view contents) override {
    return Under(path) ? Refuse(path) : ForwardingFileSystem::AppendFile(path, contents);
  }
  Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    return Under(path) ? Refuse(path) : ForwardingFileSystem::OpenForWriting(path, file);
  }
  Status OpenForAppending(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    return Under(path) ? Refuse(path) : ForwardingFileSystem::OpenForAppending(path, file);
  }
  Status Remove(const std::string& path) override {
    return Under(path) ? Refuse(path) : ForwardingFileSystem::Remove(path);
  }
  Status Rename(const std::string& from, const std::string& to) override {
    return Under(from) || Under(to) ? Refuse(from) : ForwardingFileSystem::Rename(from, to);
  }
  Status MakeDirectory(const std::string& path) override {
    return Under(path) ? Refuse(path) : ForwardingFileSystem::MakeDirectory(path);
  }
  Status RemoveDirectory(const std::string& path) override {
    return Under(path) ? Refuse(path) : ForwardingFileSystem::RemoveDirectory(path);
  }

 private:
  bool Under(const std::string& path) const { return path.rfind(prefix_, 0) == 0; }
  static Status Refuse(const std::string& path) { return Status::FromErrno(path, EROFS); }

  std::string prefix_;
};

// A database on read-only media: the reports are written whole, and the
// database directory is left exactly as it was.
TEST(HeadlessFailingDiskTest, ReadOnlyDatabaseDirectory) {
  HostDatabase db;
  ASSERT_EQ(db.Run({"--rin", "3", "--rin", "1", db.dir()}), 0) << db.err.str();
  const std::string whole = db.out.str();
  ASSERT_NE(whole.find("Index of Names"), std::string::npos);
  db.ExpectUntouched();

  ReadOnlyUnder readOnly(db.files, db.dir());
  EXPECT_EQ(db.Run({"--rin", "3", "--rin", "1", db.dir()}, readOnly), 0) << db.err.str();
  EXPECT_EQ(db.out.str(), whole);
  EXPECT_EQ(db.err.str(), "");
  db.ExpectUntouched();

  // An output file asked for inside it cannot be made: one line, nothing
  // written, nothing claimed.
  EXPECT_EQ(db.Run({"--rin", "3", "--output", db.dir() + "/R.TXT", db.dir()}, readOnly), 1);
  EXPECT_EQ(db.err.str(), "kinspan: cannot write " + db.dir() + "/R.TXT: Read-only file system\n");
  db.ExpectUntouched();
}

// The same with the directory's permission bits, which stop every user
// but root.
TEST(HeadlessFailingDiskTest, DatabaseDirectoryWithoutWritePermission) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root writes whatever the permission bits say; the read-only file system "
                    "test covers this case";
  }
  HostDatabase db;
  ASSERT_EQ(db.Run({"--rin", "3", db.dir()}), 0) << db.err.str();
  const std::string whole = db.out.str();
  ASSERT_EQ(chmod(db.dir().c_str(), 0555), 0);
  struct Restore {
    ~Restore() { chmod(dir.c_str(), 0755); }
    std::string dir;
  } restore{db.dir()};
  EXPECT_EQ(db.Run({"--rin", "3", db.dir()}), 0) << db.err.str();
  EXPECT_EQ(db.out.str(), whole);
  EXPECT_EQ(db.err.str(), "");
  db.ExpectUntouched();
}

}  // namespace
}  // namespace kinspan
