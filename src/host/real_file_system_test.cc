#include "host/real_file_system.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

// Drive D: is a fresh temporary directory, which is also the working
// directory; C: is the host root.
class RealFileSystemTest : public ::testing::Test {
 protected:
  RealFileSystemTest() : files_(Drives()) {}

  DriveMap Drives() const {
    DriveMap drives;
    drives.drives = {{'C', "/"}, {'D', dir_.path()}};
    drives.workingDirectory = dir_.path();
    return drives;
  }
  std::string Host(const std::string& relative) const { return dir_.prefix() + relative; }
  void Put(const std::string& relative, const std::string& contents) const {
    fs::create_directories(fs::path(Host(relative)).parent_path());
    std::ofstream(Host(relative), std::ios::binary) << contents;
  }
  std::string Get(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Names(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Host(relative))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Moves a directory's time far into the past, so its listing is trusted.
  void Age(const std::string& relative, std::time_t when = 1000000000) const {
    timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Host(relative).c_str(), times, 0), 0);
  }

  TempDir dir_;
  RealFileSystem files_;
};

// The whole file whatever its size, and a FIFO, whose size fstat cannot
// tell, read to its end.
TEST_F(RealFileSystemTest, ReadsWholeFiles) {
  for (std::size_t size : {0UL, 1UL, 65536UL, 65537UL, 3014656UL}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    Put("whole.dat", bytes);
    std::string contents = "left over";
    ASSERT_TRUE(files_.ReadFile("D:\\WHOLE.DAT", &contents).ok()) << size;
    EXPECT_EQ(contents, bytes) << size;
  }

  ASSERT_EQ(mkfifo(Host("pipe.dat").c_str(), 0600), 0);
  const std::string sent(200000, 'p');
  std::thread writer([&] { std::ofstream(Host("pipe.dat"), std::ios::binary) << sent; });
  std::string contents;
  EXPECT_TRUE(files_.ReadFile("D:\\PIPE.DAT", &contents).ok());
  writer.join();
  EXPECT_EQ(contents, sent);
}

TEST_F(RealFileSystemTest, FindsLowerCaseFilesByUpperCaseNames) {
  Put("paf/data/name2.dat", "names");
  std::string contents;
  ASSERT_TRUE(files_.ReadFile("D:\\PAF\\DATA\\NAME2.DAT", &contents).ok());
  EXPECT_EQ(contents, "names");
  EXPECT_EQ(files_.Stat("D:\\PAF\\DATA\\NAME2.DAT"), EntryKind::File);
  EXPECT_EQ(files_.Stat("d:/Paf/Data/"), EntryKind::Directory);
  EXPECT_EQ(files_.Stat("PAF\\DATA"), EntryKind::Directory);  // relative
  std::string host;
  ASSERT_TRUE(files_.Resolve("D:\\PAF\\DATA\\NAME2.DAT", &host).ok());
  EXPECT_EQ(host, Host("paf/data/name2.dat"));
}

TEST_F(RealFileSystemTest, AnExactMatchComesFirstThenTheSmallestOtherSpelling) {
  Put("KS.IDX", "upper");
  Put("ks.idx", "lower");
  Put("Ks.idx", "mixed");
  std::string contents;
  ASSERT_TRUE(files_.ReadFile("D:\\ks.idx", &contents).ok());
  EXPECT_EQ(contents, "lower");
  ASSERT_TRUE(files_.ReadFile("D:\\kS.IDX", &contents).ok());
  EXPECT_EQ(contents, "upper");
}

TEST_F(RealFileSystemTest, CreatesUnderAnExistingSpellingElseAsGiven) {
  Put("paf/print.dat", "old ");
  ASSERT_TRUE(files_.AppendFile("D:\\PAF\\PRINT.DAT", "appended").ok());
  EXPECT_EQ(Get("paf/print.dat"), "old appended");

  std::unique_ptr<OutputFile> out;
  ASSERT_TRUE(files_.OpenForWriting("D:\\PAF\\PRINT.DAT", &out).ok());
  ASSERT_TRUE(out->Write("new").ok());
  ASSERT_TRUE(out->Close().ok());
  EXPECT_EQ(Get("paf/print.dat"), "new");

  ASSERT_TRUE(files_.WriteFile("D:\\PAF\\Print.Dat", "whole").ok());
  ASSERT_TRUE(files_.AppendFile("D:\\PAF\\KS.IDX", "x").ok());
  ASSERT_TRUE(files_.WriteFile("D:\\PAF\\KINSPN.CFG", "cfg").ok());
  EXPECT_EQ(Names("paf"), (std::vector<std::string>{"KINSPN.CFG", "KS.IDX", "print.dat"}));
  EXPECT_EQ(Get("paf/print.dat"), "whole");

  EXPECT_EQ(files_.MakeDirectory("D:\\PAF").message(), "D:\\PAF: File exists");
  ASSERT_TRUE(files_.MakeDirectory("D:\\PAF\\OUT").ok());
  ASSERT_TRUE(files_.Rename("D:\\PAF\\KS.IDX", "D:\\PAF\\PRINT.DAT").ok());
  EXPECT_EQ(Names("paf"), (std::vector<std::string>{"KINSPN.CFG", "OUT", "print.dat"}));
  EXPECT_EQ(Get("paf/print.dat"), "x");
  ASSERT_TRUE(files_.Remove("D:\\PAF\\kinspn.cfg").ok());
  ASSERT_TRUE(files_.RemoveDirectory("D:\\PAF\\out").ok());
  EXPECT_EQ(Names("paf"), (std::vector<std::string>{"print.dat"}));
}

TEST_F(RealFileSystemTest, WriteFileReplacesWholeAndKeepsTheMode) {
  Put("kinspn.cfg", "old contents that are longer");
  ASSERT_EQ(chmod(Host("kinspn.cfg").c_str(), 0640), 0);
  ASSERT_TRUE(files_.WriteFile("KINSPN.CFG", "new").ok());
  EXPECT_EQ(Get("kinspn.cfg"), "new");
  struct stat st;
  ASSERT_EQ(stat(Host("kinspn.cfg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(""), (std::vector<std::string>{"kinspn.cfg"}));  // no work file left
}

// What each sync was asked for, by the host path of the descriptor then.
std::vector<std::string>* syncs = nullptr;
int syncError = 0;

int RecordingSync(int fd) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  std::string path(4096, '\0');
  ssize_t size = readlink(link, path.data(), path.size());
  path.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
  if (syncs != nullptr) syncs->push_back(path);
  if (syncError != 0) {
    errno = syncError;
    return -1;
  }
  return 0;
}

class RealFileSystemSyncTest : public RealFileSystemTest {
 protected:
  RealFileSystemSyncTest() {
    syncs = &synced_;
    syncError = 0;
    files_.SetSync(RecordingSync);
  }
  ~RealFileSystemSyncTest() override { syncs = nullptr; }

  std::string Real(const std::string& relative) const {
    return fs::canonical(Host(relative)).string();
  }

  std::vector<std::string> synced_;
};

// A power cut after a replacing write or a rename finds the new file
// whole: the data is synced before the rename and the directory after.
TEST_F(RealFileSystemSyncTest, ReplacingWritesAndRenamesReachTheDisk) {
  Put("db/kinspn.cfg", "old");
  ASSERT_TRUE(files_.WriteFile("D:\\DB\\KINSPN.CFG", "new").ok());
  ASSERT_EQ(synced_.size(), 2u);
  EXPECT_EQ(fs::path(synced_[0]).parent_path(), Real("db"));
  EXPECT_NE(synced_[0], Real("db/kinspn.cfg"));  // the new file, before its rename
  EXPECT_EQ(synced_[1], Real("db"));

  synced_.clear();
  Put("db/kinspn.$$$", "newer");
  ASSERT_TRUE(files_.Rename("D:\\DB\\KINSPN.$$$", "D:\\DB\\KINSPN.CFG").ok());
  EXPECT_EQ(synced_, (std::vector<std::string>{Real("db") + "/kinspn.$$$", Real("db")}));
  EXPECT_EQ(Get("db/kinspn.cfg"), "newer");
}

// A sync that fails fails the write, and the old file stays as it was.
TEST_F(RealFileSystemSyncTest, AFailedSyncKeepsTheOldFile) {
  Put("kinspn.cfg", "old");
  syncError = EIO;
  EXPECT_EQ(files_.WriteFile("KINSPN.CFG", "new").message(), "KINSPN.CFG: Input/output error");
  EXPECT_EQ(Get("kinspn.cfg"), "old");
  EXPECT_EQ(Names(""), (std::vector<std::string>{"kinspn.cfg"}));
  Put("kinspn.$$$", "newer");
  EXPECT_EQ(files_.Rename("KINSPN.$$$", "KINSPN.CFG").message(),
            "KINSPN.$$$: Input/output error");
  EXPECT_EQ(Get("kinspn.cfg"), "old");
}

// Makes a directory take no new entry while its files stay writable: no
// write permission, or for root (whom permissions do not stop) the
// immutable flag. Undone when the object goes.
class SealedDirectory {
 public:
  explicit SealedDirectory(const std::string& path) : path_(path) {
    chmod(path_.c_str(), 0555);
    if (TakesNoFile()) return;
    int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) close(fd);
  }
  ~SealedDirectory() {
    if (immutable_) {
      int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
      int flags = 0;
      if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      close(fd);
    }
    chmod(path_.c_str(), 0755);
  }
  bool TakesNoFile() const {
    std::string probe = path_ + "/probe";
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return true;
    close(fd);
    unlink(probe.c_str());
    return false;
  }

 private:
  std::string path_;
  bool immutable_ = false;
};

// Where no file can be written beside it, a file is not replaced by
// cutting it and writing it in place: the write fails and the old
// contents stay.
TEST_F(RealFileSystemTest, WithNoRoomForTheNewFileTheOldOneStaysWhole) {
  Put("db/kinspn.cfg", "old contents");
  SealedDirectory sealed(Host("db"));
  if (!sealed.TakesNoFile()) GTEST_SKIP() << "cannot make a directory refuse new files here";
  Status status = files_.WriteFile("D:\\DB\\KINSPN.CFG", "new");
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.message().find("D:\\DB\\KINSPN.CFG: "), std::string::npos) << status.message();
  EXPECT_EQ(Get("db/kinspn.cfg"), "old contents");
}

// A link is kept a link: the file it names is replaced.
TEST_F(RealFileSystemTest, WriteFileThroughALinkReplacesWhatItNames) {
  Put("real/kinspn.cfg", "old");
  fs::create_directory(Host("db"));
  fs::create_symlink(Host("real/kinspn.cfg"), Host("db/kinspn.cfg"));
  ASSERT_TRUE(files_.WriteFile("D:\\DB\\KINSPN.CFG", "new").ok());
  EXPECT_TRUE(fs::is_symlink(Host("db/kinspn.cfg")));
  EXPECT_EQ(Get("real/kinspn.cfg"), "new");
  EXPECT_EQ(Names("real"), (std::vector<std::string>{"kinspn.cfg"}));
}

TEST_F(RealFileSystemTest, DrivesMapToTheirDirectories) {
  EXPECT_EQ(files_.Stat("C:\\"), EntryKind::Directory);
  EXPECT_EQ(files_.Stat("\\"), EntryKind::Directory);
  EXPECT_EQ(files_.Stat("D:\\"), EntryKind::Directory);
  EXPECT_EQ(files_.Stat("A:\\"), EntryKind::None);
  Put("x.dat", "x");
  EXPECT_EQ(files_.Stat("D:\\..\\..\\X.DAT"), EntryKind::File);  // stays on D:
  EXPECT_EQ(files_.Stat("C:" + Host("X.DAT")), EntryKind::File);

  std::string contents;
  EXPECT_EQ(files_.ReadFile("A:\\X.DAT", &contents).message(),
            "A:\\X.DAT: no drive A: (KINSPAN_DRIVE_A is not set)");
  EXPECT_FALSE(files_.WriteFile("b:x.dat", "x").ok());
  std::vector<DirectoryEntry> entries;
  EXPECT_FALSE(files_.ListDirectory("A:\\", &entries).ok());
  std::string host;
  EXPECT_FALSE(files_.Resolve("A:\\", &host).ok());
}

// The messages of the other operations are held in the contract test.
TEST_F(RealFileSystemTest, NamesThatCannotBeLookedAtAreNotThere) {
  Put("file.txt", "x");
  EXPECT_EQ(files_.Stat("D:\\FILE.TXT\\"), EntryKind::None);
  EXPECT_EQ(files_.Stat("D:\\NOPE\\X"), EntryKind::None);
  EXPECT_EQ(files_.Stat(std::string("D:\\FILE.TXT\0", 12)), EntryKind::None);
}

TEST_F(RealFileSystemTest, WriteErrorsOfAFullDiskReachTheCaller) {
  RealFileSystem files(DriveMap{{{'C', "/"}, {'F', "/dev"}}, ".", ""});
  std::unique_ptr<OutputFile> out;
  ASSERT_TRUE(files.OpenForWriting("F:\\FULL", &out).ok());  // /dev/full, by any case
  EXPECT_TRUE(out->Write("a line\r\n").ok());                // still in the buffer
  EXPECT_EQ(out->Close().message(), "F:\\FULL: No space left on device");
  EXPECT_FALSE(out->Write("more").ok());
  EXPECT_EQ(files.AppendFile("F:\\full", "x").message(), "F:\\full: No space left on device");
  EXPECT_EQ(files.WriteFile("F:\\full", "x").message(), "F:\\full: No space left on device");

  ASSERT_TRUE(files.OpenForWriting("F:\\full", &out).ok());
  EXPECT_FALSE(out->Write(std::string(200000, 'x')).ok());  // past the buffer
}

TEST_F(RealFileSystemTest, ReadsLinesEndedEitherWay) {
  std::string text = "first\r\nsecond\n\r\n\nlast\r";
  std::string longLine(100000, 'y');  // longer than the read buffer
  Put("input.rin", text + "\n" + longLine + "\r\n" + "tail");
  std::unique_ptr<InputFile> in;
  ASSERT_TRUE(files_.OpenForReading("INPUT.RIN", &in).ok());
  std::vector<std::string> lines;
  std::string line;
  bool atEnd = false;
  while (in->ReadLine(&line, &atEnd).ok() && !atEnd) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "", "last", longLine, "tail"}));
  EXPECT_TRUE(in->ReadLine(&line, &atEnd).ok());
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(line, "");
}

TEST_F(RealFileSystemTest, ALineWithoutEndFromADeviceFailsInsteadOfGrowing) {
  std::unique_ptr<InputFile> in;
  ASSERT_TRUE(files_.OpenForReading("/dev/zero", &in).ok());
  std::string line;
  bool atEnd = false;
  Status status = in->ReadLine(&line, &atEnd);
  EXPECT_EQ(status.message(), "/dev/zero: a line is longer than 1048576 bytes");
}

TEST_F(RealFileSystemTest, ListsEntriesWithoutDotsAndTellsDirectories) {
  Put("paf/name2.dat", "x");
  fs::create_directories(Host("paf/sub"));
  fs::create_symlink(Host("paf/sub"), Host("paf/link"));
  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(files_.ListDirectory("D:\\PAF\\", &entries).ok());
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  EXPECT_EQ(entries, (std::vector<DirectoryEntry>{
                         {"link", true}, {"name2.dat", false}, {"sub", true}}));
  EXPECT_FALSE(files_.ListDirectory("D:\\PAF\\NAME2.DAT", &entries).ok());
}

TEST_F(RealFileSystemTest, RemembersMatchesInsteadOfScanningPerOpen) {
  Put("paf/data/name2.dat", "names");
  std::string contents;
  ASSERT_TRUE(files_.ReadFile("D:\\PAF\\DATA\\NAME2.DAT", &contents).ok());
  int scans = files_.directoryScans();
  EXPECT_LE(scans, 3);
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(files_.ReadFile("D:\\PAF\\DATA\\NAME2.DAT", &contents).ok());
    ASSERT_EQ(files_.Stat("D:\\PAF\\DATA\\NAME2.DAT"), EntryKind::File);
  }
  EXPECT_EQ(files_.directoryScans(), scans);
}

// The kept listings are shared: threads that match names and change
// directories at once must neither crash nor see a wrong entry.
TEST_F(RealFileSystemTest, MatchesNamesFromSeveralThreadsAtOnce) {
  for (int d = 0; d < 4; ++d) Put("paf" + std::to_string(d) + "/name2.dat", "names");
  std::vector<std::thread> threads;
  threads.reserve(8);
  std::atomic<int> wrong{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      const std::string dir = "D:\\PAF" + std::to_string(t % 4) + "\\";
      for (int i = 0; i < 200; ++i) {
        std::string contents;
        if (!files_.ReadFile(dir + "NAME2.DAT", &contents).ok() || contents != "names") ++wrong;
        const std::string mine = dir + "T" + std::to_string(t) + "_" + std::to_string(i % 5);
        if (!files_.AppendFile(mine, "x").ok()) ++wrong;
        if (files_.Stat(mine) != EntryKind::File) ++wrong;
        if (i % 5 == 4 && !files_.Remove(mine).ok()) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(RealFileSystemTest, NoticesWhenADirectoryChanges) {
  Put("paf/name2.dat", "one");
  Age("paf");
  Age("");
  EXPECT_EQ(files_.Stat("D:\\PAF\\INDIV2.DAT"), EntryKind::None);
  int scans = files_.directoryScans();
  EXPECT_EQ(files_.Stat("D:\\PAF\\INDIV2.DAT"), EntryKind::None);
  EXPECT_EQ(files_.Stat("D:\\PAF\\MARR2.DAT"), EntryKind::None);
  EXPECT_EQ(files_.directoryScans(), scans);  // an unchanged directory is not read again

  Put("paf/indiv2.dat", "two");
  EXPECT_EQ(files_.Stat("D:\\PAF\\INDIV2.DAT"), EntryKind::File);

  // The remembered spelling is gone, another one has come.
  fs::remove(Host("paf/name2.dat"));
  Put("paf/Name2.Dat", "three");
  std::string contents;
  ASSERT_TRUE(files_.ReadFile("D:\\PAF\\NAME2.DAT", &contents).ok());
  ASSERT_TRUE(files_.ReadFile("D:\\PAF\\NAME2.DAT", &contents).ok());
  EXPECT_EQ(contents, "three");
}

TEST_F(RealFileSystemTest, AChangeThatLeavesTheTimeAloneIsSeen) {
  // Coarse timestamps (FAT keeps two seconds) may show no change of time
  // when an entry comes soon after the directory was read.
  struct stat st;
  ASSERT_EQ(stat(dir_.path().c_str(), &st), 0);
  EXPECT_EQ(files_.Stat("D:\\W.DAT"), EntryKind::None);
  Put("w.dat", "x");
  timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, dir_.path().c_str(), times, 0), 0);
  EXPECT_EQ(files_.Stat("D:\\W.DAT"), EntryKind::File);
}

// Each operation that adds or removes an entry, under upper-case names
// that the host holds in lower case, so each one matches by letter case.
void ChangeEntries(RealFileSystem& files, const std::string& dir, int round) {
  const std::string n = std::to_string(round);
  ASSERT_TRUE(files.WriteFile(dir + "W" + n + ".TMP", "w").ok());
  ASSERT_TRUE(files.AppendFile(dir + "A" + n + ".TMP", "a").ok());
  std::unique_ptr<OutputFile> out;
  ASSERT_TRUE(files.OpenForWriting(dir + "O" + n + ".TMP", &out).ok());
  ASSERT_TRUE(out->Close().ok());
  ASSERT_TRUE(files.Rename(dir + "W" + n + ".TMP", dir + "R" + n + ".DAT").ok());
  ASSERT_TRUE(files.Remove(dir + "A" + n + ".TMP").ok());
  ASSERT_TRUE(files.MakeDirectory(dir + "D" + n).ok());
  ASSERT_TRUE(files.RemoveDirectory(dir + "D" + n).ok());
  // Found by another spelling, or known to be gone, from the kept listing.
  ASSERT_EQ(files.Stat(dir + "r" + n + ".dat"), EntryKind::File);
  ASSERT_EQ(files.Stat(dir + "o" + n + ".tmp"), EntryKind::File);
  ASSERT_EQ(files.Stat(dir + "w" + n + ".tmp"), EntryKind::None);
  ASSERT_EQ(files.Stat(dir + "a" + n + ".tmp"), EntryKind::None);
  ASSERT_EQ(files.Stat(dir + "d" + n), EntryKind::None);
}

// A report changes its own directory all the time (work files); what the
// program did itself is no reason to read the directory again.
TEST_F(RealFileSystemTest, TheProgramsOwnChangesAreNotReadAgain) {
  Put("old/name2.dat", "x");
  Age("old");
  Age("");
  ASSERT_EQ(files_.Stat("D:\\OLD\\NAME2.DAT"), EntryKind::File);
  int scans = files_.directoryScans();
  for (int round = 0; round < 10; ++round) ChangeEntries(files_, "D:\\OLD\\", round);
  EXPECT_EQ(files_.directoryScans(), scans);

  // Changed by someone else just now: read again until a read is known to
  // hold that change, then no more.
  Put("new/name2.dat", "x");
  Age("", 1000000100);
  ASSERT_EQ(files_.Stat("D:\\NEW\\NAME2.DAT"), EntryKind::File);
  scans = files_.directoryScans();
  for (int round = 0; round < 10; ++round) ChangeEntries(files_, "D:\\NEW\\", round);
  EXPECT_LE(files_.directoryScans() - scans, 2);
}

// Someone else's change after the program's own is seen: its time differs
// from the one the program's change left (set here, so that a fast host
// cannot put both in one tick).
TEST_F(RealFileSystemTest, AChangeFromOutsideAfterTheProgramsOwnIsSeen) {
  Put("paf/name2.dat", "x");
  Age("paf");
  Age("");
  ChangeEntries(files_, "D:\\PAF\\", 0);
  Put("paf/other.dat", "y");
  ASSERT_TRUE(fs::remove(Host("paf/R0.DAT")));
  Age("paf", 1000000100);
  EXPECT_EQ(files_.Stat("D:\\PAF\\OTHER.DAT"), EntryKind::File);
  EXPECT_EQ(files_.Stat("D:\\PAF\\R0.DAT"), EntryKind::None);
}

// Of two names that differ only in case, removing the one found leaves
// the other to be found.
TEST_F(RealFileSystemTest, RemovingOneOfTwoSpellingsFindsTheOther) {
  Put("KS.IDX", "upper");
  Put("ks.idx", "lower");
  Age("");
  std::string contents;
  ASSERT_TRUE(files_.ReadFile("D:\\Ks.Idx", &contents).ok());
  EXPECT_EQ(contents, "upper");
  ASSERT_TRUE(files_.Remove("D:\\KS.IDX").ok());
  ASSERT_TRUE(files_.ReadFile("D:\\Ks.Idx", &contents).ok());
  EXPECT_EQ(contents, "lower");
  ASSERT_TRUE(files_.Remove("D:\\ks.idx").ok());
  EXPECT_EQ(files_.Stat("D:\\Ks.Idx"), EntryKind::None);
}

TEST_F(RealFileSystemTest, TypedCodePage437NamesFindUtf8Names) {
  Put("José/name2.dat", "x");
  EXPECT_EQ(files_.Stat("D:\\JOS\x82\\NAME2.DAT"), EntryKind::File);
  ASSERT_TRUE(files_.WriteFile("D:\\JOS\x82\\R\x90SUM\x90.TXT", "y").ok());
  EXPECT_EQ(Get("José/RÉSUMÉ.TXT"), "y");
}

// A check that refuses the file now at `hostPath`, as the report's check
// refuses a database file: by device and inode.
WriteCheck Refusing(const std::string& hostPath) {
  struct stat guarded;
  if (stat(hostPath.c_str(), &guarded) != 0) return {};
  return [guarded](const FileIdentity& identity) {
    if (identity.exists && identity.device == static_cast<std::uint64_t>(guarded.st_dev) &&
        identity.inode == static_cast<std::uint64_t>(guarded.st_ino)) {
      return Status::Failure("refused");
    }
    return Status::Ok();
  };
}

WriteCheck RefusingAll() {
  return [](const FileIdentity&) { return Status::Failure("refused"); };
}

// What is opened is checked, not the name: a link to a guarded file is
// refused before anything is emptied or written; an allowed file is
// emptied or kept as asked; a file the refused open made is gone again.
TEST_F(RealFileSystemTest, OpenCheckedChecksTheOpenFileBeforeEmptyingIt) {
  Put("DB.DAT", "database");
  Put("OLD.TXT", "old ");
  fs::create_symlink(Host("DB.DAT"), Host("LINK.TXT"));
  const WriteCheck guard = Refusing(Host("DB.DAT"));
  for (WriteMode mode : {WriteMode::Empty, WriteMode::Append}) {
    std::unique_ptr<OutputFile> file;
    Status refused = files_.OpenChecked("LINK.TXT", mode, guard, &file);
    EXPECT_EQ(refused.message(), "refused");
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(Get("DB.DAT"), "database");
  }
  struct Case {
    WriteMode mode;
    const char* after;
  };
  for (const Case& c : {Case{WriteMode::Append, "old new"}, Case{WriteMode::Empty, "new"}}) {
    Put("OLD.TXT", "old ");
    std::unique_ptr<OutputFile> file;
    ASSERT_TRUE(files_.OpenChecked("old.txt", c.mode, guard, &file).ok());
    ASSERT_TRUE(file->Write("new").ok());
    ASSERT_TRUE(file->Close().ok());
    EXPECT_EQ(Get("OLD.TXT"), c.after);
  }
  std::unique_ptr<OutputFile> file;
  EXPECT_FALSE(files_.OpenChecked("NEW.TXT", WriteMode::Empty, RefusingAll(), &file).ok());
  EXPECT_FALSE(fs::exists(Host("NEW.TXT")));
}

// A whole file replaces the name as given: a link there is replaced and
// what it named stays as it was; the check sees the link itself; a
// refusal leaves the old entry and no new file; a device is written in
// place.
TEST_F(RealFileSystemTest, ReplaceCheckedReplacesTheNameNotWhatALinkNames) {
  Put("TARGET.TXT", "target");
  fs::create_symlink(Host("TARGET.TXT"), Host("OUT.HTM"));
  struct stat link;
  ASSERT_EQ(lstat(Host("OUT.HTM").c_str(), &link), 0);
  FileIdentity seen;
  const WriteCheck watching = [&seen](const FileIdentity& identity) {
    seen = identity;
    return Status::Ok();
  };
  ASSERT_TRUE(files_.ReplaceChecked("OUT.HTM", "document", watching).ok());
  EXPECT_EQ(seen.inode, static_cast<std::uint64_t>(link.st_ino));
  EXPECT_FALSE(fs::is_symlink(Host("OUT.HTM")));
  EXPECT_EQ(Get("OUT.HTM"), "document");
  EXPECT_EQ(Get("TARGET.TXT"), "target");

  const std::vector<std::string> before = Names("");
  EXPECT_EQ(files_.ReplaceChecked("OUT.HTM", "other", RefusingAll()).message(), "refused");
  EXPECT_EQ(files_.ReplaceChecked("NEW.HTM", "other", RefusingAll()).message(), "refused");
  EXPECT_EQ(Names(""), before);
  EXPECT_EQ(Get("OUT.HTM"), "document");

  EXPECT_TRUE(files_.ReplaceChecked("C:\\dev\\null", "bytes", watching).ok());
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace kinspan
