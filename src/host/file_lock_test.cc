// FileSystem::LockFile where the host and the in-memory file systems
// differ: waiting, leftovers, and the fault injector.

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
