/*
 * Runs the index code against a console, file system and printer held in memory, and compares the
 * exact bytes or screen rows that come out. The first tests take the record functions alone; the
 * others go through IndexFixture, which collects entries and calls WriteIndexOfNames. A test
 * changes the fixture's settings before it first writes, since the writer is made then and kept.
 */
#include "report/index.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/fatal_error.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "output/printer_sink.h"
#include "output/text_sinks.h"
#include "report/layout.h"

namespace kinspan {
namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(IndexRecordTest, CutOrFilledTo79ThenAZeroByte) {
  IndexEntryBuffer record = IndexRecord("SMITH, John - gf");
  // The 16 characters of the entry, 63 blanks and the zero byte make 80. The zero needs a string
  // of its own, as a plain literal would end there.
  EXPECT_EQ(std::string(record.begin(), record.end()),
            "SMITH, John - gf" + Blanks(63) + std::string(1, '\0'));
  EXPECT_EQ(IndexLine(record), "SMITH, John - gf");

  std::string longEntry = "LONG, " + std::string(90, 'x');
  record = IndexRecord(longEntry);
  EXPECT_EQ(record[79], 0);
  // The entry has 6 + 90 = 96 characters, of which the first 79 stay.
  EXPECT_EQ(IndexLine(record), longEntry.substr(0, 79));

  // Trailing blanks and zero bytes go in any mix.
  std::string mixed = "ODD, Entry  ";
  mixed += '\0';
  mixed += "  ";
  EXPECT_EQ(IndexLine(IndexRecord(mixed)), "ODD, Entry");
}

TEST(AddIndexEntryTest, EntriesKeepTheirOrderAsRecords) {
  IndexEntries entries;
  // John is added before Ann, against byte order, so sorting on entry would show.
  AddIndexEntry(entries, "SMITH, John - i");
  AddIndexEntry(entries, "SMITH, Ann - m");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], IndexRecord("SMITH, John - i"));
  EXPECT_EQ(entries[1], IndexRecord("SMITH, Ann - m"));
}

// Members are built in the order they stand, and the sinks are given the members above them:
// `text` needs `file`, which needs `files`. A new member must come after those it uses.
struct IndexFixture {
  IndexFixture() { EXPECT_TRUE(files.MakeDirectory("C:\\W").ok()); }
  // The entries, one a line, in the order they were made.
  void Add(std::string_view lines) {
    while (!lines.empty()) {
      const std::size_t end = lines.find("\r\n");
      AddIndexEntry(entries, lines.substr(0, end));
      // Steps over the two bytes of the line end, so each line, the last included, must end in
      // "\r\n".
      lines.remove_prefix(end + 2);
    }
  }
  // No owners are passed, so OwnerOf takes each surname from the text before the comma.
  void Write() { WriteIndexOfNames(Writer(), entries, entry, block, arrays); }
  // The writer to the settings' destination, made at its first use.
  ReportWriter& Writer() {
    if (!writer) {
      // Stays null for the screen, which the writer reaches through the console.
      ReportSink* output = nullptr;
      if (settings.destination == OutputDestination::Printer) output = &printed;
      if (settings.destination == OutputDestination::File) output = &text;
      writer.emplace(console, settings, output);
    }
    return *writer;
  }
  MemoryFileSystem files;
  MemoryConsole console;
  MemoryPrinter printer;
  OutputSettings settings;
  PrinterSink printed{printer, settings.page};
  AppendingFile file{files, "C:\\W\\PRINT.DAT"};
  TextSink text{file, kCp437Text};
  std::optional<ReportWriter> writer;
  IndexEntryBuffer entry{};
  ArrayControlBlock block{};
  RecordArrays arrays;
  IndexEntries entries;
};

TEST(WriteIndexOfNamesTest, ByteOrderUnderTheHeading) {
  IndexFixture f;
  f.settings.destination = OutputDestination::File;
  // At the sixth byte the comma (0x2C) is below S (0x53), so SMITH comes before SMITHSON; after
  // "Jo" the blank (0x20) is below h (0x68).
  f.Add(
      "SMITHSON, Ann - m\r\nSMITH, John - i\r\nde VRIES, Jan - b\r\nSMITH, John - f\r\n"
      "SMITH, Jo - c\r\n");
  f.Write();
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
}

TEST(WriteIndexOfNamesTest, ElevenIndexesInOneRun) {
  IndexFixture f;
  f.settings.destination = OutputDestination::Screen;
  f.Add("B, B - c\r\nA, A - i\r\n");
  // The runs share one RecordArrays, so a run that kept its array would leave fewer slots to the
  // next.
  for (int run = 0; run < 11; ++run) f.Write();
  EXPECT_EQ(f.console.screen().TrimmedRow(23), "B, B - c");
}

TEST(WriteIndexOfNamesTest, PrinterIndexStartsANewPageAndTurnsItsOwn) {
  IndexFixture f;
  f.settings.destination = OutputDestination::Printer;
  f.settings.page.topMargin = 2;
  f.settings.page.paperHeight = 10;
  f.settings.page.bottomMargin = 2;
  f.settings.page.leftMargin = 3;
  std::string lines;
  for (char c = 'A'; c <= 'F'; ++c) lines += std::string(1, c) + ", X - c\r\n";
  f.Add(lines);
  // The index comes after a report's title, in its print job.
  Emit(f.Writer(), TitleEvent{1, MarkedText{"A B"}, "01-02-2003"});
  // The title's length is noted so that the comparison below starts at the index. Both go through
  // the same writer and so into the same job.
  const std::size_t title = f.printer.jobs().at(0).size();
  f.Write();
  // New page: count 2; heading 5; A 6, B 7, C 8 ends the page; D 3 to F 5.
  EXPECT_EQ(f.printer.jobs()[0].substr(title),
            "\x0C\r\n\r\n"
            "\r\n   " +
                Blanks(34) +
                "Index of Names\r\n\r\n"
                "   A, X - c\r\n   B, X - c\r\n   C, X - c\r\n"
                "\x0C\r\n\r\n"
                "   D, X - c\r\n   E, X - c\r\n   F, X - c\r\n");
  // Two lines of top margin and the entries D, E and F.
  EXPECT_EQ(f.printed.paginator()->lineCount(), 5);
}

TEST(WriteIndexOfNamesTest, ArrayThatCannotBeCreatedEndsTheProgram) {
  IndexFixture f;
  f.settings.destination = OutputDestination::Screen;
  f.Add("A, A - i\r\n");
  // Every array slot taken.
  ArrayControlBlock taken{};
  taken.SetRecordLength(4);
  taken.SetStorageKind(1);
  taken.SetElementCount(1);
  // The handles are dropped without freeing their arrays, so the slots stay taken and the
  // CreateArray call inside Write fails.
  while (f.arrays.CreateArray("abcd", taken) > 0) {
  }
  try {
    f.Write();  // throws
    ADD_FAILURE() << "no FatalError";
  } catch (const FatalError& error) {
    // The text ends in the blank that NumberText puts after the number; TrimmedRow drops it from
    // the screen row below.
    EXPECT_EQ(std::string(error.what()),
              "An error occurred while creating the array for names.\nError was-4 ");
  }
  EXPECT_EQ(f.console.screen().TrimmedRow(1),
            "An error occurred while creating the array for names.");
  EXPECT_EQ(f.console.screen().TrimmedRow(2), "Error was-4");
}

}  // namespace
}  // namespace kinspan
