/*
 * Runs the headless command from its argument list to its exit code against file systems held in
 * memory, and compares what reaches standard output, standard error and the output file.
 * HeadlessFixture writes a family of four records and keeps the streams of the latest run. The
 * expected text of a report mostly comes from ReportFileOf, which makes the same report by the
 * interactive program's route, so the two ways are held to the same bytes. Wrappers round the file
 * system count reads or make chosen files fail. The exit codes expected are 0 when all was
 * written, 1 when something was not, and 2 for bad use.
 */
#include "shell/headless.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "database/record_count.h"
#include "host/forwarding_file_system.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "report/kin.h"
#include "shell/configuration.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/database_builder.h"
#include "tests/support/database_form.h"
#include "tests/support/report_outputs.h"

namespace kinspan {
namespace {

// The closing backslash matters, because file names are appended to this directly. Some tests pass
// the directory without it to show that both spellings work.
const std::string kDir = "C:\\PAF\\";

DatabaseBuilder Family() {
  // RINs follow the order of these calls, and the tests use them as plain numbers, so a person
  // added anywhere but at the end shifts them. The deleted record still counts: that is why
  // messages speak of RINs from 1 to 4 though three people can be reported.
  DatabaseBuilder db;
  auto ole = db.Person("Ole", "M\x9Bller", 'M').Born(1901);  // 1: CP437 0x9B is a cent sign
  auto kim = db.Person("Kim", "Berg", 'F');                  // 2
  auto ida = db.Person("Ida", "M\x9Bller", 'F');             // 3
  db.Deleted();                                              // 4
  db.Marriage(ole, kim, {ida});
  return db;
}

// What the interactive program's report file receives for `rin`.
std::string ReportFileOf(MemoryFileSystem& files, std::int32_t rin, Clock& clock) {
  OutputSettings settings;
  settings.databaseDir = kDir;
  settings.destination = OutputDestination::File;
  settings.individualCount = ReadRecordCount(files, kDir, "INDIV2.DAT").value_or(0);
  settings.marriageCount = ReadRecordCount(files, kDir, "MARR2.DAT").value_or(0);
  MemoryConsole console;
  MemoryPrinter printer;
  ReportOutputs file(files, "C:\\REPORT.TXT", printer, settings);
  const auto form = FormOf(files, kDir);
  ReportTargets targets{console, *form, clock, file.Chosen()};
  ReportWorkspace workspace;
  RunRelativesReport(targets, rin, settings, workspace);
  // The text is fetched while `file` is still alive, so the report must be complete in the file
  // system by the time RunRelativesReport returns. The file is then removed, so that the next call
  // starts without it and the tests see no stray file.
  std::string text = files.Get("C:\\REPORT.TXT");
  EXPECT_TRUE(files.Remove("C:\\REPORT.TXT").ok());
  return text;
}

struct HeadlessFixture {
  HeadlessFixture() { Family().WriteTo(files, kDir); }

  int Run(const std::vector<std::string>& args) { return Run(args, files); }
  int Run(const std::vector<std::string>& args, FileSystem& through) {
    // Emptying the streams makes `out` and `err` hold the latest run alone, so a test that
    // compares two runs must copy the first text. str("") leaves the streams' error flags as they
    // are, which the write error test depends on.
    out.str("");
    err.str("");
    return RunHeadless(args, through, clock, out, err);
  }

  MemoryFileSystem files;
  FixedClock clock{CalendarDate{11, 2, 2024}};
  std::ostringstream out;
  std::ostringstream err;
};

TEST(HeadlessTest, WritesExactlyWhatTheReportFileWouldReceive) {
  HeadlessFixture f;
  std::string expected = ReportFileOf(f.files, 1, f.clock) + ReportFileOf(f.files, 3, f.clock);
  // Guards the comparison below: if the expected text lacked the raw code page byte or the CR LF
  // ending, two equally wrong texts could still match. The surname is in capitals, but byte 0x9B
  // stays as stored.
  ASSERT_NE(expected.find("Ida M\x9BLLER\r\n"), std::string::npos);
  EXPECT_EQ(f.Run({"--rin", "1", "--rin=3", "C:\\PAF"}), 0) << f.err.str();
  EXPECT_EQ(f.out.str(), expected);
  EXPECT_EQ(f.err.str(), "");
}

// One snapshot, the three files read once, serves every report of a run.
TEST(HeadlessTest, OneSnapshotServesEveryReport) {
  HeadlessFixture f;
  const std::string expected =
      ReportFileOf(f.files, 1, f.clock) + ReportFileOf(f.files, 3, f.clock);
  // Only the run goes through the counting wrapper. ReportFileOf reads through `f.files` directly,
  // so its own reads don't add to the count of 3, which stays the same although three reports are
  // made.
  RecordCheckingFileSystem counted(f.files, kDir);
  EXPECT_EQ(f.Run({"--rin", "1", "--rin", "3", "--rin", "1", kDir}, counted), 0) << f.err.str();
  EXPECT_EQ(f.out.str(), expected + ReportFileOf(f.files, 1, f.clock));
  EXPECT_EQ(counted.wholeReads, 3);
  EXPECT_EQ(counted.strayReads, std::vector<std::string>{});
}

// Fails the whole read of one file.
class UnreadableFile : public ForwardingFileSystem {
 public:
  UnreadableFile(FileSystem& inner, std::string path)
      : ForwardingFileSystem(inner), path_(std::move(path)) {}
  Status ReadFile(const std::string& path, std::string* contents) override {
    // The comparison is on the exact string, so the path given to the constructor must be spelled
    // as the program builds it: the directory with its separator, then the file name in capitals.
    if (path == path_) return Status::FromErrno(path, EIO);
    return ForwardingFileSystem::ReadFile(path, contents);
  }

 private:
  std::string path_;
};

// A database file that cannot be read ends the run before any report.
TEST(HeadlessTest, AnUnreadableDatabaseFileIsBadUse) {
  HeadlessFixture f;
  UnreadableFile files(f.files, kDir + "MARR2.DAT");
  EXPECT_EQ(f.Run({"--rin", "1", kDir}, files), 2);
  EXPECT_EQ(f.err.str(), "kinspan: " + kDir + " holds no readable PAF database: " + kDir +
                             "MARR2.DAT: Input/output error\n");
  EXPECT_EQ(f.out.str(), "");
}

TEST(HeadlessTest, Utf8WithLineFeeds) {
  // The stored byte 0x9B is a cent sign, U+00A2, which UTF-8 writes as the two bytes C2 A2. The
  // text also changes its line ends, from CR LF to a bare LF.
  HeadlessFixture f;
  EXPECT_EQ(f.Run({"--utf8", "--rin", "3", kDir}), 0);
  std::string text = f.out.str();
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_NE(text.find("     1.  Ole M\xC2\xA2LLER (1901-)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nM\xC2\xA2LLER, Ida - i\n"), std::string::npos);
}

TEST(HeadlessTest, OutputFileIsReplaced) {
  HeadlessFixture f;
  f.files.Put("C:\\OUT\\R.TXT", "old contents that must go");
  EXPECT_EQ(f.Run({"--output", "C:\\OUT\\R.TXT", "--rin", "3", kDir}), 0);
  EXPECT_EQ(f.out.str(), "");
  EXPECT_EQ(f.files.Get("C:\\OUT\\R.TXT"), ReportFileOf(f.files, 3, f.clock));
}

// The output file keeps what it held until the run ends, and a run that
// writes no report (or query answer) leaves it so, in every format;
// nothing is left beside it.
TEST(HeadlessTest, ARunThatWritesNoReportLeavesTheOutputAsItWas) {
  HeadlessFixture f;
  // Each row fails in its own way: 99999 is past the last record, 4 is deleted, 0 is below the
  // range and Nobody matches no name. A row needs at least two arguments, since the trace below
  // reads the second one.
  const std::vector<std::vector<std::string>> runs = {
      {"--rin", "99999"},
      {"--rin", "4", "--rin", "0", "--utf8"},
      {"--rin", "99999", "--format", "html"},
      {"--rin", "99999", "--format", "pdf"},
      {"--find", "Nobody"},
      {"--rin", "99999", "--pedigree"},
      {"--rin", "99999", "--pedigree", "--format", "svg"},
      {"--relate", "1", "99999", "--format", "html"},
      {"--relate", "1", "99999", "--chart", "--format", "pdf"},
  };
  for (const std::vector<std::string>& run : runs) {
    SCOPED_TRACE(run.at(1) + " " + run.back());
    f.files.Put("C:\\OUT\\R.TXT", "old contents");
    std::vector<std::string> args = run;
    for (const char* more : {"--output", "C:\\OUT\\R.TXT", "C:\\PAF"}) args.push_back(more);
    EXPECT_EQ(f.Run(args), 1) << f.err.str();
    EXPECT_EQ(f.files.Get("C:\\OUT\\R.TXT"), "old contents");
    std::vector<DirectoryEntry> left;
    ASSERT_TRUE(f.files.ListDirectory("C:\\OUT", &left).ok());
    // The old file must be the sole entry, so whatever the run wrote beside it has to be gone by
    // now.
    EXPECT_EQ(left, (std::vector<DirectoryEntry>{{"R.TXT", false}}));
  }
}

// An output file that fills up: the run fails once, saying why, and the
// file named keeps its old contents, not a part of the new ones.
TEST(HeadlessTest, AFullDiskLeavesTheOldOutputWhole) {
  class FillingAside : public ForwardingFileSystem {
   public:
    explicit FillingAside(FileSystem& inner) : ForwardingFileSystem(inner) {}
    Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override {
      // This matches by the start of the path, not the whole of it, so a file written beside the
      // output under a longer name, such as the output's name with an ending added, fills up as
      // well. Other paths reach the real memory file system.
      if (path.rfind("C:\\OUT\\R.TXT", 0) != 0) return ForwardingFileSystem::OpenForWriting(path, file);
      *file = std::make_unique<Filling>(path);
      return Status::Ok();
    }

   private:
    struct Filling : OutputFile {
      explicit Filling(std::string name) : path(std::move(name)) {}
      Status Write(std::string_view bytes) override {
        // Bytes are counted before the test and never taken back, so once the limit is passed each
        // later Write fails, and Close too. Two writes of 60 bytes give Ok at 60 and ENOSPC at
        // 120. Nothing is stored, because the test looks at the old contents alone.
        held += bytes.size();
        return held > 100 ? Status::FromErrno(path, ENOSPC) : Status::Ok();
      }
      Status Close() override { return held > 100 ? Status::FromErrno(path, ENOSPC) : Status::Ok(); }
      std::string path;
      std::size_t held = 0;
    };
  };
  HeadlessFixture f;
  FillingAside full(f.files);
  for (const char* format : {"text", "html"}) {
    SCOPED_TRACE(format);
    f.files.Put("C:\\OUT\\R.TXT", "old contents");
    EXPECT_EQ(f.Run({"--rin", "1", "--rin", "3", "--format", format, "--output", "C:\\OUT\\R.TXT",
                     kDir},
                    full),
              1);
    const std::string err = f.err.str();
    // Two reports were asked for, but there is one message: the failure must not be told again for
    // the second report or when the file is closed.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("C:\\OUT\\R.TXT: No space left on device"), std::string::npos) << err;
    EXPECT_EQ(f.files.Get("C:\\OUT\\R.TXT"), "old contents");
    std::vector<DirectoryEntry> left;
    ASSERT_TRUE(f.files.ListDirectory("C:\\OUT", &left).ok());
    EXPECT_EQ(left.size(), 1u);
  }
}

// The output file's name says the format, and --format overrides it; a
// document of more than one report is one page with a part for each.
TEST(HeadlessTest, FormatByTheNameOrByFormat) {
  HeadlessFixture f;
  f.files.Put("C:\\OUT\\R.HTM", "old contents that must go");
  // RIN 1 is named second, so its part of the page has the id "r2-rin-1": the place in the run,
  // then the RIN. The place keeps the ids apart when a RIN is asked for twice.
  EXPECT_EQ(f.Run({"--output", "C:\\OUT\\R.HTM", "--rin", "3", "--rin", "1", kDir}), 0)
      << f.err.str();
  const std::string html = f.files.Get("C:\\OUT\\R.HTM");
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << html;
  EXPECT_NE(html.find("id=\"r2-rin-1\""), std::string::npos) << html;
  EXPECT_NE(html.find("M\xC2\xA2LLER"), std::string::npos);

  EXPECT_EQ(f.Run({"--output", "C:\\OUT\\R.PDF", "--rin", "3", kDir}), 0) << f.err.str();
  EXPECT_EQ(f.files.Get("C:\\OUT\\R.PDF").rfind("%PDF-", 0), 0u);

  // The name still ends in .HTM, so plain report text in the file shows that --format won.
  EXPECT_EQ(f.Run({"--format", "text", "--output", "C:\\OUT\\R.HTM", "--rin", "3", kDir}), 0);
  EXPECT_EQ(f.files.Get("C:\\OUT\\R.HTM"), ReportFileOf(f.files, 3, f.clock));

  EXPECT_EQ(f.Run({"--format=pdf", "--rin", "3", kDir}), 0);
  EXPECT_EQ(f.out.str().rfind("%PDF-", 0), 0u);
  EXPECT_EQ(f.Run({"--format=utf8", "--rin", "3", kDir}), 0);
  EXPECT_NE(f.out.str().find("     1.  Ole M\xC2\xA2LLER (1901-)\n"), std::string::npos);
}

// The page is written as its reports come, but its head is as the whole
// page's: with --spouses the spouse lines' style rules come before the
// first report, which has such lines; without, neither.
TEST(HeadlessTest, AStreamedPageHasTheSpouseStyleWhenItHasSpouseLines) {
  HeadlessFixture f;
  for (const bool spouses : {false, true}) {
    SCOPED_TRACE(spouses);
    std::vector<std::string> args = {"--format", "html", "--rin", "1", "--rin", "3", kDir};
    if (spouses) args.insert(args.begin(), "--spouses");
    ASSERT_EQ(f.Run(args), 0) << f.err.str();
    const std::string html = f.out.str();
    const std::size_t style = html.find("li.spouse {");
    const std::size_t line = html.find("<li class=\"spouse\"");
    // Both finds are compared with the flag, so the run without --spouses must have neither the
    // rule nor the line, and the other run must have both.
    EXPECT_EQ(style != std::string::npos, spouses);
    EXPECT_EQ(line != std::string::npos, spouses);
    if (spouses) {
      EXPECT_LT(style, html.find("</head>"));
    }
  }
}

// The headless PDF has the paper of the database directory's printer
// settings, as the interactive one has; without the file, US Letter. The
// settings never change a text report.
TEST(HeadlessTest, ThePdfTakesThePrinterSettingsOfTheDatabaseDirectory) {
  HeadlessFixture f;
  // Cuts from "/MediaBox" through its closing bracket, the +1 taking in the bracket itself. It
  // reads the latest run's output, and gives an empty string when there is no box, so the
  // comparison fails with a readable message.
  auto mediaBox = [&f] {
    const std::string pdf = f.out.str();
    const std::size_t at = pdf.find("/MediaBox");
    return at == std::string::npos ? std::string() : pdf.substr(at, pdf.find(']', at) - at + 1);
  };
  ASSERT_EQ(f.Run({"--format=pdf", "--rin", "3", kDir}), 0) << f.err.str();
  // A point is 1/72 inch, so 612 by 792 is 8.5 by 11 inches.
  EXPECT_EQ(mediaBox(), "/MediaBox [ 0 0 612 792 ]");
  // The comma runs the report first and reads `out` after it. The text must be copied here, before
  // the next run empties the stream.
  const std::string text = (f.Run({"--rin", "3", kDir}), f.out.str());
  OutputSettings a4;
  // Only the paper height is changed from the defaults, yet both sides of the box differ
  // afterwards: 70 times 12 points is 840, and 595.275591 points are 210 mm.
  a4.page.paperHeight = 70;
  f.files.Put(kDir + "KINSPN.CFG", FormatConfiguration(a4));
  ASSERT_EQ(f.Run({"--format=pdf", "--rin", "3", kDir}), 0) << f.err.str();
  EXPECT_EQ(mediaBox(), "/MediaBox [ 0 0 595.275591 840 ]");
  EXPECT_EQ((f.Run({"--rin", "3", kDir}), f.out.str()), text);
}

// --code-key ends UTF-8 text with the key; code page 437 never has it.
TEST(HeadlessTest, TheCodeKeyEndsUtf8TextWhenAskedFor) {
  HeadlessFixture f;
  // The 31 spaces centre the 18 letters of the title in 80 columns: 31 + 18 + 31. The key lists
  // the three codes that Ida's report uses, so another RIN would need other lines here.
  const std::string key = "\n" + std::string(31, ' ') +
                          "Relationship codes\n\ni - the starting individual\nf - father\n"
                          "m - mother\n";
  ASSERT_EQ(f.Run({"--utf8", "--code-key", "--rin", "3", kDir}), 0) << f.err.str();
  EXPECT_TRUE(f.out.str().ends_with("M\xC2\xA2LLER, Ole - f\n" + key)) << f.out.str();
  ASSERT_EQ(f.Run({"--utf8", "--rin", "3", kDir}), 0);
  EXPECT_EQ(f.out.str().find("Relationship codes"), std::string::npos);
  ASSERT_EQ(f.Run({"--code-key", "--rin", "3", kDir}), 0);
  EXPECT_EQ(f.out.str(), ReportFileOf(f.files, 3, f.clock));
}

// In 2024 Kim (no dates) may be living, Ole (born 1901, 123 years before)
// not; Ida, the starting individual, is shown as she is stored.
TEST(HeadlessTest, PrivateHidesTheLiving) {
  HeadlessFixture f;
  EXPECT_EQ(f.Run({"--private", "--rin", "3", kDir}), 0) << f.err.str();
  const std::string text = f.out.str();
  EXPECT_NE(text.find("Relatives of Ida M\x9BLLER  "), std::string::npos) << text;
  EXPECT_NE(text.find("     1.  Ole M\x9BLLER (1901-)\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("     2.  Living BERG\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Kim"), std::string::npos) << text;
  // A hidden person keeps the surname and loses the given name, so Kim still stands under BERG in
  // the closing list, ahead of the starting individual.
  EXPECT_NE(text.find("BERG, Living - m\r\nM\x9BLLER, Ida - i\r\n"), std::string::npos) << text;
}

// The living are judged by their relatives too, once for the run, in the
// reports and the lists alike: Hal has no dates, but his son was born in
// 1150; Eva, Jon's wife, has no dated relative.
TEST(HeadlessTest, PrivateJudgesByRelativesInReportsAndLists) {
  HeadlessFixture f;
  DatabaseBuilder db;
  auto hal = db.Person("Hal", "Ash", 'M');             // 1
  auto jon = db.Person("Jon", "Ash", 'M').Born(1150);  // 2
  auto eva = db.Person("Eva", "Ash", 'F');             // 3
  // The 0 stands in the wife's place, so Jon has a father and no mother on record. Hal's only link
  // to a date is therefore his son.
  db.Marriage(hal, 0, {jon});
  db.Marriage(jon, eva);
  db.WriteTo(f.files, "C:\\OLD\\");
  EXPECT_EQ(f.Run({"--private", "--rin", "2", "--rin", "3", "C:\\OLD"}), 0) << f.err.str();
  EXPECT_NE(f.out.str().find("     1.  Hal ASH\r\n"), std::string::npos) << f.out.str();
  EXPECT_EQ(f.Run({"--private", "--list", "C:\\OLD"}), 0) << f.err.str();
  // Eva is hidden although her husband was born in 1150: a marriage alone gives her no dated
  // relative. In the list nobody is a starting individual, so she has no exception here.
  EXPECT_EQ(f.out.str(),
            "     1.  Hal ASH\r\n"
            "     2.  Jon ASH (1150-)\r\n"
            "     3.  Living ASH\r\n");
}

TEST(HeadlessTest, BatchRinsComeWhereTheFileIsNamed) {
  HeadlessFixture f;
  // The leading space before 3 and the empty line are both accepted without a message or a step,
  // since the run ends with 0. The order is then 1 from the command line, 3 and 1 from the file,
  // and 3 again.
  f.files.Put("C:\\RINS.TXT", " 3\r\n\r\n1\r\n");
  EXPECT_EQ(f.Run({"--rin", "1", "--batch", "C:\\RINS.TXT", "--rin", "3", kDir}), 0);
  std::string one = ReportFileOf(f.files, 1, f.clock);
  std::string three = ReportFileOf(f.files, 3, f.clock);
  EXPECT_EQ(f.out.str(), one + three + one + three);
}

TEST(HeadlessTest, RinOutOfRangeOrDeletedGivesOneButTheOthersAreReported) {
  HeadlessFixture f;
  // The good RIN stands between bad ones, which shows that a refusal neither stops the run nor is
  // forgotten after a success. Messages come in the order of the arguments.
  EXPECT_EQ(f.Run({"--rin", "9", "--rin", "4", "--rin", "3", "--rin", "0", kDir}), 1);
  EXPECT_EQ(f.out.str(), ReportFileOf(f.files, 3, f.clock));
  EXPECT_EQ(f.err.str(),
            "kinspan: RIN 9: RINs must be between 1 and 4\n"
            "kinspan: RIN 4: Individual record is deleted.\n"
            "kinspan: RIN 0: RINs must be between 1 and 4\n");
}

TEST(HeadlessTest, OutputThatCannotBeWrittenEndsTheRun) {
  HeadlessFixture f;
  // The flag is set before Run and outlasts its emptying of the stream. The first report then
  // fails on output, and the single line expected shows that RIN 1 was not tried.
  f.out.setstate(std::ios::badbit);
  EXPECT_EQ(f.Run({"--rin", "3", "--rin", "1", kDir}), 1);
  EXPECT_EQ(f.err.str(), "kinspan: RIN 3: Report file standard output: write error\n");
}

TEST(HeadlessTest, BadUseGivesTwoAndOneLine) {
  // Each case must end with 2, one line on standard error and nothing on standard output. Where
  // the database directory is quoted it has its closing separator, even if it was typed without
  // one, while the second directory in the "one database directory only" case is quoted as typed.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--rin", "1"}, "no database directory given"},
      {{kDir}, "nothing to report: give --rin N or --batch FILE"},
      {{"--rin", "x1", kDir}, "--rin needs a whole number, not \"x1\""},
      {{"--rin"}, "--rin needs a value"},
      {{"--colour", kDir}, "unknown option --colour"},
      {{"--utf8=yes", "--rin", "1", kDir}, "--utf8 takes no value"},
      {{"--format", "doc", "--rin", "1", kDir},
       "--format needs text, utf8, html, pdf or svg, not \"doc\""},
      {{"--format", "svg", "--rin", "1", kDir}, "--format svg goes with --chart or --pedigree"},
      {{"--utf8", "--format", "svg", "--pedigree", "--rin", "1", kDir},
       "--utf8 and --format say different formats"},
      {{"--chart", "--rin", "1", kDir}, "--chart goes with --relate"},
      {{"--generations", "3", "--rin", "1", kDir}, "--generations goes with --pedigree"},
      {{"--pedigree", "--generations", "0", "--rin", "1", kDir},
       "--generations needs a number from 1 to 16, not \"0\""},
      {{"--pedigree", "--generations=17", "--rin", "1", kDir},
       "--generations needs a number from 1 to 16, not \"17\""},
      {{"--utf8", "--format=pdf", "--rin", "1", kDir}, "--utf8 and --format say different formats"},
      {{"--rin", "1", kDir, "C:\\OTHER"},
       "one database directory only, not \"C:\\PAF\\\" and \"C:\\OTHER\""},
      {{"--rin", "1", "C:\\NONE"}, "C:\\NONE\\ is not a directory"},
      {{"--rin", "1", "C:\\EMPTY"}, "C:\\EMPTY\\ holds no PAF database: NAME2.DAT is missing"},
      {{"--rin", "1", "C:\\HALF"},
       "C:\\HALF\\ holds no readable PAF database: C:\\HALF\\INDIV2.DAT: No such file or "
       "directory"},
      {{"--batch", "C:\\MISSING.RIN", kDir},
       "cannot read the batch file C:\\MISSING.RIN: No such file or directory"},
  };
  HeadlessFixture f;
  EXPECT_TRUE(f.files.MakeDirectory("C:\\EMPTY").ok());
  // An empty NAME2.DAT is enough to pass the check for a missing database, so this directory fails
  // later, when INDIV2.DAT is to be read. That is the difference between the "no PAF database" and
  // "no readable PAF database" messages.
  f.files.Put("C:\\HALF\\NAME2.DAT", "");
  for (const Case& c : cases) {
    EXPECT_EQ(f.Run(c.args), 2) << c.message;
    std::string err = f.err.str();
    std::string line = err.substr(0, err.find('\n'));
    // The hint is cut off if there is one. Without it, find gives npos and substr keeps the whole
    // line, so the cases needn't say which messages carry the hint.
    EXPECT_EQ(line.substr(0, line.find(" (try --help)")), "kinspan: " + c.message) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(f.out.str(), "");
  }
}

TEST(HeadlessTest, OutputThatIsAFileOfTheProgramIsRefused) {
  HeadlessFixture f;
  f.files.Put("C:\\RINS.TXT", "1\r\n");
  const std::string names = f.files.Get(kDir + "NAME2.DAT");
  const std::string tail = ": not a report file.\n";
  struct Case {
    std::string output;
    std::string message;
  };
  // Letter case and a "." step in the path must not hide that two names mean one file. The printer
  // settings file is refused although it does not exist yet, so the check goes by the name and not
  // by what is on disk.
  for (const Case& c : std::vector<Case>{
           {kDir + "NAME2.DAT", " is a file of the database"},
           {"c:\\paf\\.\\name2.dat", " is a file of the database"},
           {"C:\\PAF\\Kinspn.Cfg", " is the printer settings file"},
           {"C:\\RINS.TXT", " is the batch file being read"},
       }) {
    EXPECT_EQ(f.Run({"--batch", "C:\\RINS.TXT", "--output", c.output, "--rin", "3", kDir}), 2);
    EXPECT_EQ(f.err.str(), "kinspan: --output " + c.output + c.message + tail);
    EXPECT_EQ(f.out.str(), "");
  }
  // The refusal has to come before anything is opened for writing: the files keep their bytes, and
  // no settings file has been made.
  EXPECT_EQ(f.files.Get(kDir + "NAME2.DAT"), names);
  EXPECT_EQ(f.files.Get("C:\\RINS.TXT"), "1\r\n");
  EXPECT_FALSE(f.files.Exists(kDir + "KINSPN.CFG"));
}

TEST(HeadlessTest, OutputThatCannotBeOpenedIsAFailureNotBadUse) {
  HeadlessFixture f;
  EXPECT_TRUE(f.files.MakeDirectory("C:\\FOLDER").ok());
  // One output lies in a directory that does not exist, the other is itself a directory. The
  // arguments are well formed, so the code is 1 and not 2.
  for (std::string output : {"C:\\NODIR\\R.TXT", "C:\\FOLDER"}) {
    EXPECT_EQ(f.Run({"--output", output, "--rin", "1", kDir}), 1) << output;
    const std::string err = f.err.str();
    EXPECT_EQ(err.rfind("kinspan: cannot write " + output + ": ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST(HeadlessTest, BatchLinesWithoutANumberAreSkippedAndTheRestReported) {
  HeadlessFixture f;
  f.files.Put("C:\\BAD.RIN", "1\r\ntwo\r\n\x1b]0;x\x07\r\n3 Ida\r\n99999999999\r\n");
  EXPECT_EQ(f.Run({"--batch", "C:\\BAD.RIN", "--rin", "4294967297", kDir}), 1);
  EXPECT_EQ(f.out.str(), ReportFileOf(f.files, 1, f.clock) + ReportFileOf(f.files, 3, f.clock));
  EXPECT_EQ(f.err.str(),
            "kinspan: C:\\BAD.RIN line 2 skipped: it holds no number: two\n"
            "kinspan: C:\\BAD.RIN line 3 skipped: it holds no number: \\x1b]0;x\\x07\n"
            "kinspan: RIN 99999999999: RINs must be between 1 and 4\n"
            "kinspan: RIN 4294967297: RINs must be between 1 and 4\n");
}

TEST(HeadlessTest, HelpAndVersion) {
  HeadlessFixture f;
  EXPECT_EQ(f.Run({"--help"}), 0);
  EXPECT_NE(f.out.str().find("--rin N"), std::string::npos);
  EXPECT_EQ(f.Run({"--version"}), 0);
  EXPECT_EQ(f.out.str(), std::string("kinspan ") + kKinspanVersion + "\n");
}

// The options decide, not whether the command is complete: --utf8 alone makes a headless run
// though it names nothing to report. After a bare "--", "--rin" is an ordinary argument. --help
// does not count, though RunHeadless answers it when called.
TEST(HeadlessTest, TheHeadlessOptionsMakeAHeadlessRun) {
  struct Case {
    std::vector<std::string> args;
    bool headless;
  } cases[] = {
      {{}, false},
      {{"C:\\PAF"}, false},
      {{"--help"}, false},
      {{"--", "--rin"}, false},
      {{"--rin", "3", "C:\\PAF"}, true},
      {{"C:\\PAF", "--batch=X.RIN"}, true},
      {{"--utf8"}, true},
      {{"--output", "R"}, true},
      {{"--version"}, true},
      {{"--list", "C:\\PAF"}, true},
      {{"--find=Ida", "C:\\PAF"}, true},
      {{"--relate", "1", "2", "C:\\PAF"}, true},
  };
  for (Case& c : cases) {
    std::string program = "kinspan";
    // The pointers refer to the strings' own buffers, so `program` and `c.args` must live through
    // the call, and the loop takes each case by a reference that is not const to get writable
    // data.
    std::vector<char*> argv{program.data()};
    for (std::string& arg : c.args) argv.push_back(arg.data());
    EXPECT_EQ(IsHeadlessCommand(static_cast<int>(argv.size()), argv.data()), c.headless)
        << (c.args.empty() ? "" : c.args[0]);
  }
}

}  // namespace
}  // namespace kinspan
