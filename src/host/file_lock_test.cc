// FileSystem::LockFile on the host (flock) and in memory.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "host/faulty_file_system.h"
#include "host/memory_file_system.h"
#include "host/real_file_system.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

using std::chrono::milliseconds;

// Drive D: is a fresh temporary directory on the host.
class RealLocks {
 public:
  RealLocks() : files(Drives()) {}
  DriveMap Drives() const {
    DriveMap drives;
    drives.drives = {{'D', dir.path()}};
    drives.workingDirectory = dir.path();
    return drives;
  }
  bool Exists(const std::string& name) const {
    return std::filesystem::exists(dir.prefix() + name);
  }

  TempDir dir;
  RealFileSystem files;
};

class MemoryLocks {
 public:
  MemoryLocks() { files.AddDrive('D'); }
  bool Exists(const std::string& name) const { return files.Exists("D:\\" + name); }

  MemoryFileSystem files;
};

template <typename Locks>
class FileLockTest : public ::testing::Test {
 protected:
  Status Lock(std::unique_ptr<FileLock>* lock, bool* busy, milliseconds patience = {}) {
    return locks.files.LockFile("D:\\KS.LCK", patience, lock, busy);
  }
  Locks locks;
};

using Implementations = ::testing::Types<RealLocks, MemoryLocks>;
TYPED_TEST_SUITE(FileLockTest, Implementations);

// One holder at a time; the lock file is there while it is held and goes
// with it; then the lock can be taken again.
TYPED_TEST(FileLockTest, OneHolderAtATime) {
  std::unique_ptr<FileLock> first;
  bool busy = true;
  ASSERT_TRUE(this->Lock(&first, &busy).ok());
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(busy);
  EXPECT_TRUE(this->locks.Exists("KS.LCK"));

  std::unique_ptr<FileLock> second;
  Status status = this->Lock(&second, &busy, milliseconds(60));
  EXPECT_FALSE(status.ok());
  EXPECT_TRUE(busy);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(status.message(), "D:\\KS.LCK: locked by another process");

  first.reset();
  EXPECT_FALSE(this->locks.Exists("KS.LCK"));
  ASSERT_TRUE(this->Lock(&second, &busy).ok());
  EXPECT_FALSE(busy);
}

// A directory that is not there gives no lock, and is not a busy one.
TYPED_TEST(FileLockTest, NoLockInADirectoryThatIsNotThere) {
  std::unique_ptr<FileLock> lock;
  bool busy = true;
  Status status = this->locks.files.LockFile("D:\\NONE\\KS.LCK", {}, &lock, &busy);
  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(busy);
  EXPECT_EQ(lock, nullptr);
  EXPECT_NE(status.message().find("D:\\NONE\\KS.LCK"), std::string::npos) << status.message();
}

// A waiter gets the lock as soon as the holder lets go within its patience.
TEST(RealFileLockTest, AWaiterGetsTheLockWhenTheHolderLetsGo) {
  RealLocks locks;
  std::unique_ptr<FileLock> holder;
  bool busy = false;
  ASSERT_TRUE(locks.files.LockFile("D:\\KS.LCK", {}, &holder, &busy).ok());
  std::thread release([&holder] {
    std::this_thread::sleep_for(milliseconds(100));
    holder.reset();
  });
  RealFileSystem other(locks.Drives());
  std::unique_ptr<FileLock> waiter;
  Status status = other.LockFile("D:\\KS.LCK", milliseconds(20000), &waiter, &busy);
  release.join();
  EXPECT_TRUE(status.ok()) << status.message();
  EXPECT_NE(waiter, nullptr);
  EXPECT_TRUE(locks.Exists("KS.LCK"));
}

// A lock file left by a holder that died (its descriptor closed by the
// system, the file still there) does not stop the next one.
TEST(RealFileLockTest, ALeftoverLockFileIsNoLock) {
  RealLocks locks;
  std::ofstream(locks.dir.prefix() + "KS.LCK") << "";
  std::unique_ptr<FileLock> lock;
  bool busy = false;
  ASSERT_TRUE(locks.files.LockFile("D:\\ks.lck", {}, &lock, &busy).ok());
  lock.reset();
  EXPECT_FALSE(locks.Exists("KS.LCK"));
}

// The wrapper counts the lock as one operation and can fail it.
TEST(FaultyFileLockTest, TheLockCanFail) {
  MemoryLocks locks;
  FaultyFileSystem faulty(locks.files, 1);
  std::unique_ptr<FileLock> lock;
  bool busy = true;
  Status status = faulty.LockFile("D:\\KS.LCK", {}, &lock, &busy);
  EXPECT_TRUE(FaultyFileSystem::IsInjected(status));
  EXPECT_FALSE(busy);
  EXPECT_EQ(lock, nullptr);
  EXPECT_TRUE(faulty.LockFile("D:\\KS.LCK", {}, &lock, &busy).ok());
  EXPECT_EQ(faulty.operations(), 2);
}

}  // namespace
}  // namespace kinspan
