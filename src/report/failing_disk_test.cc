// A report on a disk that fills up: the write of the report file that
// meets the full disk ends the report in order.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "database/record_count.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "output/text_sinks.h"
#include "report/kin.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/database_form.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";
const std::string kReportFile = "C:\\PAF\\PRINT.DAT";

// Once Leave is called, room for that many bytes of writes in all; a
// write that does not fit writes nothing and fails with ENOSPC, as does
// every one after it.
class FillingFileSystem : public MemoryFileSystem {
 public:
  void Leave(std::size_t bytes) {
    space_ = bytes;
    full_ = false;
  }

  Status WriteFile(const std::string& path, std::string_view contents) override {
    if (!Take(contents.size())) return Full(path);
    return MemoryFileSystem::WriteFile(path, contents);
  }
  Status AppendFile(const std::string& path, std::string_view contents) override {
    if (!Take(contents.size())) return Full(path);
    return MemoryFileSystem::AppendFile(path, contents);
  }
  Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    std::unique_ptr<OutputFile> inner;
    if (Status status = MemoryFileSystem::OpenForWriting(path, &inner); !status.ok()) {
      return status;
    }
    *file = std::make_unique<FillingFile>(*this, std::move(inner), path);
    return Status::Ok();
  }
  Status OpenForAppending(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    std::unique_ptr<OutputFile> inner;
    if (Status status = MemoryFileSystem::OpenForAppending(path, &inner); !status.ok()) {
      return status;
    }
    *file = std::make_unique<FillingFile>(*this, std::move(inner), path);
    return Status::Ok();
  }

 private:
  class FillingFile : public OutputFile {
   public:
    FillingFile(FillingFileSystem& disk, std::unique_ptr<OutputFile> inner, std::string path)
        : disk_(disk), inner_(std::move(inner)), path_(std::move(path)) {}
    Status Write(std::string_view bytes) override {
      if (!disk_.Take(bytes.size())) return Full(path_);
      return inner_->Write(bytes);
    }
    Status Close() override { return inner_->Close(); }

   private:
    FillingFileSystem& disk_;
    std::unique_ptr<OutputFile> inner_;
    std::string path_;
  };

  bool Take(std::size_t bytes) {
    if (full_ || bytes > space_) {
      full_ = true;
      return false;
    }
    space_ -= bytes;
    return true;
  }
  static Status Full(const std::string& path) { return Status::FromErrno(path, ENOSPC); }

  std::size_t space_ = static_cast<std::size_t>(-1);
  bool full_ = false;
};

ReportResult Report(FileSystem& files, MemoryConsole& console) {
  OutputSettings settings;
  settings.databaseDir = kDir;
  settings.destination = OutputDestination::File;
  settings.individualCount = ReadRecordCount(files, kDir, "INDIV2.DAT").value_or(0);
  settings.marriageCount = ReadRecordCount(files, kDir, "MARR2.DAT").value_or(0);
  FixedClock clock{CalendarDate{3, 7, 1991}};
  AppendingFile file(files, kReportFile);
  TextSink reportFile(file, kCp437Text);
  const auto form = FormOf(files, kDir);
  ReportTargets targets{console, *form, clock, &reportFile};
  ReportWorkspace workspace;
  return RunRelativesReport(targets, kAmy, settings, workspace);
}

// For every amount of free space short of what the report needs: the
// report fails with the disk's own reason in one line (so a report file
// cut short is never taken for a whole one), the report file holds a
// beginning of the whole report, and the database directory holds the
// database as it was and the report file, nothing else.
TEST(FailingDiskTest, ADiskThatFillsUpAtEveryPoint) {
  std::string whole;
  {
    MemoryFileSystem files;
    AshFamily().WriteTo(files, kDir);
    MemoryConsole console;
    ASSERT_EQ(Report(files, console).outcome, ReportOutcome::Written);
    whole = files.Get(kReportFile);
  }
  bool enough = false;
  for (std::size_t space = 0; !enough; space += 7) {
    SCOPED_TRACE("space for " + std::to_string(space) + " bytes");
    FillingFileSystem files;
    AshFamily().WriteTo(files, kDir);
    const auto original = DatabaseFileContents(files, kDir);
    files.Leave(space);
    MemoryConsole console;
    console.PushKeyAfterPolls(kKeyEnter, 1 << 30);
    ReportResult result = Report(files, console);
    const std::string text = files.Get(kReportFile);
    if (result.outcome == ReportOutcome::Written) {
      EXPECT_EQ(text, whole);
      enough = true;
    } else {
      ASSERT_EQ(result.outcome, ReportOutcome::Failed);
      EXPECT_NE(result.message.find(": No space left on device"), std::string::npos)
          << result.message;
      EXPECT_EQ(result.message.find('\n'), std::string::npos);
      EXPECT_TRUE(console.scriptEmpty()) << "the message waits for a key";
      EXPECT_EQ(whole.compare(0, text.size(), text), 0) << text;
      EXPECT_LT(text.size(), whole.size());
    }
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(files.ListDirectory(kDir, &entries).ok());
    EXPECT_LE(entries.size(), 4u);
    EXPECT_EQ(DatabaseFileContents(files, kDir), original);
    ASSERT_LT(space, 10 * whole.size()) << "the report never fitted";
  }
}

}  // namespace
}  // namespace kinspan
