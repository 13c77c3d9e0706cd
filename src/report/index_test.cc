#include "report/index.h"

#include <gtest/gtest.h>

#include <string>

#include "host/fatal_error.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "report/layout.h"

namespace kinspan {
namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(IndexRecordTest, CutOrFilledTo79ThenAZeroByte) {
  IndexEntryBuffer record = IndexRecord("SMITH, John - gf");
  EXPECT_EQ(std::string(record.begin(), record.end()),
            "SMITH, John - gf" + Blanks(63) + std::string(1, '\0'));
  EXPECT_EQ(IndexLine(record), "SMITH, John - gf");

  std::string longEntry = "LONG, " + std::string(90, 'x');
  record = IndexRecord(longEntry);
  EXPECT_EQ(record[79], 0);
  EXPECT_EQ(IndexLine(record), longEntry.substr(0, 79));

  // Trailing blanks and zero bytes go in any mix.
  std::string mixed = "ODD, Entry  ";
  mixed += '\0';
  mixed += "  ";
  EXPECT_EQ(IndexLine(IndexRecord(mixed)), "ODD, Entry");
}

TEST(AppendIndexEntryTest, OneLinePerEntry) {
  MemoryFileSystem files;
  EXPECT_TRUE(files.MakeDirectory("C:\\W").ok());
  ASSERT_TRUE(AppendIndexEntry(files, "C:\\W\\", "SMITH, John - i").ok());
  ASSERT_TRUE(AppendIndexEntry(files, "C:\\W\\", "SMITH, Ann - m").ok());
  EXPECT_EQ(files.Get("C:\\W\\KS.IDX"), "SMITH, John - i\r\nSMITH, Ann - m\r\n");
  Status status = AppendIndexEntry(files, "C:\\NONE\\", "X, Y - i");
  EXPECT_EQ(status.message().rfind("Work file C:\\NONE\\KS.IDX: ", 0), 0u) << status.message();
}

struct IndexFixture {
  IndexFixture() { EXPECT_TRUE(files.MakeDirectory("C:\\W").ok()); }
  Status Write(std::int32_t entries) {
    return WriteIndexOfNames(writer, files, "C:\\W\\", entries, entry, block, arrays);
  }
  MemoryFileSystem files;
  MemoryConsole console;
  MemoryPrinter printer;
  AppendingReportFile file{files, "C:\\W\\PRINT.DAT"};
  OutputSettings settings;
  ReportWriter writer{console, printer, file, settings};
  IndexEntryBuffer entry{};
  ArrayControlBlock block{};
  RecordArrays arrays;
};

TEST(WriteIndexOfNamesTest, ByteOrderUnderTheHeading) {
  IndexFixture f;
  f.settings.destination = OutputDestination::File;
  f.files.Put("C:\\W\\KS.IDX",
              "SMITHSON, Ann - m\r\nSMITH, John - i\r\nde VRIES, Jan - b\r\nSMITH, John - f\r\n"
              "SMITH, Jo - c\r\n");
  ASSERT_TRUE(f.Write(5).ok());
  // Capitals before small letters, a comma or blank before any letter,
  // the same names by their codes.
  EXPECT_EQ(f.files.Get("C:\\W\\PRINT.DAT"), "\r\n" + Blanks(34) + "Index of Names\r\n\r\n" +
                                                 "SMITH, Jo - c\r\n"
                                                 "SMITH, John - f\r\n"
                                                 "SMITH, John - i\r\n"
                                                 "SMITHSON, Ann - m\r\n"
                                                 "de VRIES, Jan - b\r\n");
  EXPECT_EQ(f.console.screen().TrimmedRow(2), Blanks(34) + "Index of Names");
  EXPECT_EQ(f.console.screen().TrimmedRow(4), "SMITH, Jo - c");
  // The settings' line count belongs to the report, not to the index.
  EXPECT_EQ(f.settings.lineCount, 0);
}

TEST(WriteIndexOfNamesTest, ElevenIndexesInOneRun) {
  IndexFixture f;
  f.settings.destination = OutputDestination::Screen;
  f.files.Put("C:\\W\\KS.IDX", "B, B - c\r\nA, A - i\r\n");
  for (int run = 0; run < 11; ++run) ASSERT_TRUE(f.Write(2).ok()) << run;
  EXPECT_EQ(f.console.screen().TrimmedRow(23), "B, B - c");
}

TEST(WriteIndexOfNamesTest, EntriesMissingFromTheWorkFileGiveNoIndex) {
  IndexFixture f;
  f.settings.destination = OutputDestination::File;
  f.files.Put("C:\\W\\KS.IDX", "B, B - c\r\nA, A - i\r\n");
  Status status = f.Write(3);
  EXPECT_EQ(status.message(), "Work file C:\\W\\KS.IDX: 2 of 3 index entries were found");
  EXPECT_FALSE(f.files.Exists("C:\\W\\PRINT.DAT"));
  EXPECT_TRUE(f.files.Remove("C:\\W\\KS.IDX").ok());
  EXPECT_FALSE(f.Write(1).ok());
  EXPECT_FALSE(f.files.Exists("C:\\W\\PRINT.DAT"));
}

TEST(WriteIndexOfNamesTest, PrinterIndexStartsANewPageAndTurnsItsOwn) {
  IndexFixture f;
  f.settings.destination = OutputDestination::Printer;
  f.settings.topMargin = 2;
  f.settings.paperHeight = 10;
  f.settings.bottomMargin = 2;
  f.settings.leftMargin = 3;
  f.settings.lineCount = 5;
  std::string lines;
  for (char c = 'A'; c <= 'F'; ++c) lines += std::string(1, c) + ", X - c\r\n";
  f.files.Put("C:\\W\\KS.IDX", lines);
  EXPECT_TRUE(f.printer.Open().ok());
  f.writer.printJobOpen = true;
  ASSERT_TRUE(f.Write(6).ok());
  // New page: count 2; heading 5; A 6, B 7, C 8 ends the page; D 3 to F 5.
  EXPECT_EQ(f.printer.jobs()[0],
            "\x0C\r\n\r\n"
            "\r\n   " +
                Blanks(34) +
                "Index of Names\r\n\r\n"
                "   A, X - c\r\n   B, X - c\r\n   C, X - c\r\n"
                "\x0C\r\n\r\n"
                "   D, X - c\r\n   E, X - c\r\n   F, X - c\r\n");
  EXPECT_EQ(f.settings.lineCount, 5);
}

TEST(WriteIndexOfNamesTest, ArrayThatCannotBeCreatedEndsTheProgram) {
  IndexFixture f;
  f.settings.destination = OutputDestination::Screen;
  f.files.Put("C:\\W\\KS.IDX", "A, A - i\r\n");
  // Every array slot taken.
  ArrayControlBlock taken{};
  taken.SetRecordLength(4);
  taken.SetStorageKind(1);
  taken.SetElementCount(1);
  while (f.arrays.CreateArray("abcd", taken) > 0) {
  }
  try {
    (void)f.Write(1);  // throws
    ADD_FAILURE() << "no FatalError";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()),
              "An error occurred while creating the array for names.\nError was-4 ");
  }
  EXPECT_EQ(f.console.screen().TrimmedRow(1),
            "An error occurred while creating the array for names.");
  EXPECT_EQ(f.console.screen().TrimmedRow(2), "Error was-4");
}

}  // namespace
}  // namespace kinspan
