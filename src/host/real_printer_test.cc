/*
 * Runs whole print jobs through RealPrinter against real files, shell commands and a fake spooler,
 * then compares the bytes that arrived, the file names left behind and the error messages. Most
 * tests send a job through PrintJob, which opens, writes and closes; others make those calls
 * themselves to stop partway or look at one step. Files live in a TempDir, and tests that print to
 * a command ignore SIGPIPE first, since the signal would otherwise end the test process.
 * FakeSpooler puts its own `lp` first on PATH, so the default destination can be tested without a
 * real queue.
 */
#include "host/real_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/host_files.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

const std::string kRawBytes("\x0F\x1B@ title\r\n\x0C\r\n\xB2\x00", 15);
// Bytes no text path would keep: a NUL and two high bytes.
constexpr char kPdfLiteral[] = "%PDF-1.5\n\x00\xE2\xE3 one page\n%%EOF\n";
// The length is given because the literal holds a NUL after its first line, where a string built
// from the pointer alone would stop. Taking 1 off sizeof drops only the literal's own terminator.
const std::string kPdfBytes(kPdfLiteral, sizeof kPdfLiteral - 1);

std::vector<std::string> FileNames(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is walked in no fixed order, so the names are sorted to compare with a literal
  // list. By byte value '-' comes before '.', which puts "report-2.pdf" ahead of "report.pdf".
  std::sort(names.begin(), names.end());
  return names;
}

// Runs one job and returns its first error. Close is called even after a failed write, because
// that is what ends the command or removes the unfinished PDF file; a failed open has nothing to
// close.
Status PrintJob(Printer& printer, const std::string& bytes) {
  if (Status opened = printer.Open(); !opened.ok()) return opened;
  Status written = printer.Write(bytes);
  Status closed = printer.Close();
  return written.ok() ? closed : written;
}

// As main does, so that a command that stops reading gives a write error.
void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

// Both jobs go to one path: the first Open creates the file, the second finds it and appends, so
// the content is the job twice over.
TEST(RealPrinterTest, FileDestinationGetsTheRawBytesOfEachJob) {
  TempDir dir;
  std::string path = dir.prefix() + "printer.out";
  RealPrinter printer(path);
  for (int job = 0; job < 2; ++job) {
    ASSERT_TRUE(printer.Open().ok());
    ASSERT_TRUE(printer.Write(kRawBytes).ok());
    ASSERT_TRUE(printer.Close().ok());
  }
  EXPECT_EQ(ReadHostFile(path), kRawBytes + kRawBytes);
}

TEST(RealPrinterTest, CommandDestinationPipesTheJob) {
  IgnoreBrokenPipes();
  TempDir dir;
  std::string path = dir.prefix() + "piped.out";
  // The path stands in single quotes because the shell parses this text.
  RealPrinter printer("|cat > '" + path + "'");
  ASSERT_TRUE(printer.Open().ok());
  ASSERT_TRUE(printer.Write(kRawBytes).ok());
  ASSERT_TRUE(printer.Close().ok());
  EXPECT_EQ(ReadHostFile(path), kRawBytes);
}

TEST(RealPrinterTest, FailuresAreReported) {
  IgnoreBrokenPipes();
  // The folder is missing, so the second open, the one that may create the file, fails with ENOENT
  // as well, and the message carries the path.
  RealPrinter missing("/nonexistent-dir/printer");
  Status opened = missing.Open();
  EXPECT_FALSE(opened.ok());
  EXPECT_NE(opened.message().find("/nonexistent-dir/printer"), std::string::npos);

  // On Linux /dev/full opens normally and refuses every write with "no space". Write keeps that
  // error in failure_, which is why Close fails too although closing the descriptor works.
  RealPrinter full("/dev/full");
  ASSERT_TRUE(full.Open().ok());
  EXPECT_FALSE(full.Write("x").ok());
  EXPECT_FALSE(full.Close().ok());

  RealPrinter failing("|exit 3");
  ASSERT_TRUE(failing.Open().ok());
  (void)failing.Write("x");  // may or may not meet the closed pipe
  Status closed = failing.Close();
  // The message begins with the destination as given, bar included, not with the bare command.
  EXPECT_EQ(closed.message(), "|exit 3: failed with exit status 3");

  // What a machine without a spooler meets: a big job into a missing command.
  RealPrinter absent("|kinspan-no-such-spooler -o raw");
  // Open succeeds even for a command that does not exist, since what is started is the shell; the
  // error shows only later.
  ASSERT_TRUE(absent.Open().ok());
  Status written = Status::Ok();
  // One small write could fit in the pipe before the shell gives up, so up to 1000 blocks of 4096
  // bytes, about 4 MB, are offered until one fails.
  for (int i = 0; i < 1000 && written.ok(); ++i) written = absent.Write(std::string(4096, 'x'));
  EXPECT_EQ(written.message(), "|kinspan-no-such-spooler -o raw: command not found");
  EXPECT_FALSE(absent.Close().ok());
}

// The order of the parser's tests matters here: a leading bar is looked at before the suffix, so
// "|cat > out.pdf" stays raw. "pdf" has neither the bar of the prefix nor the dot of the suffix
// and is a plain path.
TEST(RealPrinterTest, DestinationTextsAndTheirForms) {
  struct Case {
    std::string text;
    PrinterFormat format;
    bool command;
    std::string target;
  } cases[] = {
      {"pdf|lp", PrinterFormat::Pdf, true, "lp"},
      {"PDF|lp -d office", PrinterFormat::Pdf, true, "lp -d office"},
      {"|lp -o raw", PrinterFormat::Raw, true, "lp -o raw"},
      {"|cat > out.pdf", PrinterFormat::Raw, true, "cat > out.pdf"},  // a command's own business
      {"/dev/usb/lp0", PrinterFormat::Raw, false, "/dev/usb/lp0"},
      {"/tmp/report.pdf", PrinterFormat::Pdf, false, "/tmp/report.pdf"},
      {"REPORT.PDF", PrinterFormat::Pdf, false, "REPORT.PDF"},
      {"report.pdf.txt", PrinterFormat::Raw, false, "report.pdf.txt"},
      {"pdf", PrinterFormat::Raw, false, "pdf"},
      {"/tmp/.pdf", PrinterFormat::Pdf, false, "/tmp/.pdf"},  // refused when opened
      {".PDF", PrinterFormat::Pdf, false, ".PDF"},
  };
  for (const Case& c : cases) {
    PrinterDestination destination = ParsePrinterDestination(c.text);
    EXPECT_EQ(destination.format, c.format) << c.text;
    EXPECT_EQ(destination.command, c.command) << c.text;
    EXPECT_EQ(destination.target, c.target) << c.text;
    // The printer is built but never opened, so no device, file or command is touched.
    EXPECT_EQ(RealPrinter(c.text).format(), c.format) << c.text;
  }
}

// A PDF file was asked for, but it has no name: no raw text under a name
// that says PDF, and nothing written.
TEST(RealPrinterTest, APdfFileWithoutANameIsRefused) {
  TempDir dir;
  // The two names cover both forms of the check: a path that is nothing but the suffix, and a
  // suffix straight after a slash. The refusal comes before the part file is made, so the folder
  // stays empty.
  for (const std::string& name : {std::string(".pdf"), dir.prefix() + ".PDF"}) {
    RealPrinter printer(name);
    Status opened = printer.Open();
    EXPECT_EQ(opened.message(), name + ": a PDF file needs a name before .pdf");
  }
  EXPECT_TRUE(FileNames(dir.path()).empty());
}

// Only the last four characters count as the suffix, and they are kept as typed. "/out.d/a.b.pdf"
// has 14 characters, so the number goes in after the first 10, and the other dots do not matter.
TEST(RealPrinterTest, PdfJobsAfterTheFirstAreNumberedBeforeTheSuffix) {
  EXPECT_EQ(PdfJobPath("/out/R122.pdf", 1), "/out/R122.pdf");
  EXPECT_EQ(PdfJobPath("/out/R122.pdf", 2), "/out/R122-2.pdf");
  EXPECT_EQ(PdfJobPath("/out/R122.PDF", 12), "/out/R122-12.PDF");
  EXPECT_EQ(PdfJobPath("/out.d/a.b.pdf", 3), "/out.d/a.b-3.pdf");
}

TEST(RealPrinterTest, PdfFileDestinationKeepsEveryJobOfTheRunWhole) {
  TempDir dir;
  const std::string path = dir.prefix() + "report.pdf";
  {
    // The temporary stream is closed at the end of this statement, so the old text is on disk
    // before the first job replaces it.
    std::ofstream(path) << "an older report";
    RealPrinter printer(path);
    for (int job = 1; job <= 3; ++job) {
      ASSERT_TRUE(PrintJob(printer, kPdfBytes + std::to_string(job)).ok()) << job;
    }
  }
  // The exact list also proves that no ".part" file outlives its job.
  EXPECT_EQ(FileNames(dir.path()),
            (std::vector<std::string>{"report-2.pdf", "report-3.pdf", "report.pdf"}));
  EXPECT_EQ(ReadHostFile(path), kPdfBytes + "1");  // replaced, never appended to
  EXPECT_EQ(ReadHostFile(dir.prefix() + "report-2.pdf"), kPdfBytes + "2");
  EXPECT_EQ(ReadHostFile(dir.prefix() + "report-3.pdf"), kPdfBytes + "3");

  // The next run starts from the name itself again.
  RealPrinter again(path);
  ASSERT_TRUE(PrintJob(again, "new").ok());
  EXPECT_EQ(ReadHostFile(path), "new");
  // A new printer counts from zero and wrote one job, so the second file of the earlier run is
  // left as it was.
  EXPECT_EQ(ReadHostFile(dir.prefix() + "report-2.pdf"), kPdfBytes + "2");
}

TEST(RealPrinterTest, APdfJobThatFailsOrIsNeverClosedLeavesNoFile) {
  TempDir dir;
  RealPrinter missing(dir.prefix() + "no-such-dir/report.pdf");
  Status opened = missing.Open();
  EXPECT_FALSE(opened.ok());
  // The message names the PDF file asked for, not the ".part" file whose open failed.
  EXPECT_NE(opened.message().find("no-such-dir/report.pdf"), std::string::npos) << opened.message();

  {
    // The scope ends with the job still open, so the destructor gives it up and unlinks the part
    // file.
    RealPrinter unfinished(dir.prefix() + "report.pdf");
    ASSERT_TRUE(unfinished.Open().ok());
    ASSERT_TRUE(unfinished.Write("%PDF-1.5 half").ok());
  }
  EXPECT_TRUE(FileNames(dir.path()).empty());

  // A new job while one is open gives the open one up.
  {
    RealPrinter restarted(dir.prefix() + "again.pdf");
    ASSERT_TRUE(restarted.Open().ok());
    ASSERT_TRUE(restarted.Write("%PDF-1.5 half").ok());
    // The Open inside PrintJob drops the half-written job. That job was never counted, so the new
    // one still gets "again.pdf" and not "again-2.pdf".
    ASSERT_TRUE(PrintJob(restarted, kPdfBytes).ok());
  }
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"again.pdf"});
  EXPECT_EQ(ReadHostFile(dir.prefix() + "again.pdf"), kPdfBytes);
  std::filesystem::remove(dir.prefix() + "again.pdf");

  // A job whose file cannot be put in place: the name is taken by a folder.
  std::filesystem::create_directory(dir.prefix() + "taken.pdf");
  std::filesystem::create_directory(dir.prefix() + "taken.pdf/inside");
  RealPrinter blocked(dir.prefix() + "taken.pdf");
  // Writing succeeds and only the rename in Close fails, as a file cannot replace a folder. The
  // part file is then removed, leaving the folder alone in the list.
  EXPECT_FALSE(PrintJob(blocked, kPdfBytes).ok());
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"taken.pdf"});
  // The failed job took no number: the next one tries the name again.
  std::filesystem::remove_all(dir.prefix() + "taken.pdf");
  ASSERT_TRUE(PrintJob(blocked, kPdfBytes).ok());
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"taken.pdf"});
}

// A stand-in for the spooler on PATH: each job's input and arguments go to
// files numbered by job.
class FakeSpooler {
 public:
  FakeSpooler() : path_("PATH", (dir_.path() + ":" + std::getenv("PATH")).c_str()) {
    const std::string script = dir_.prefix() + "lp";
    // The script numbers a job by counting the job-*.data files already there and adding 1, so
    // jobs must run one after another. Its printf writes one argument to a line, and a single
    // empty line when there are none.
    std::ofstream(script) << "#!/bin/sh\nd='" + dir_.path() + "'\n" +
                                 R"(n=$(ls "$d"/job-*.data 2>/dev/null | wc -l)
n=$((n + 1))
printf '%s\n' "$@" > "$d/job-$n.args"
cat > "$d/job-$n.data"
echo "request id is fake-$n"
)";
    // Without the execute bit the shell would not run this file as `lp`.
    chmod(script.c_str(), 0755);
  }
  std::string Data(int job) {
    return ReadHostFile(dir_.prefix() + "job-" + std::to_string(job) + ".data");
  }
  std::string Arguments(int job) {
    return ReadHostFile(dir_.prefix() + "job-" + std::to_string(job) + ".args");
  }
  bool Has(int job) {
    return std::filesystem::exists(dir_.prefix() + "job-" + std::to_string(job) + ".data");
  }

 private:
  // dir_ must stay declared before path_, whose initializer reads the folder's name; members are
  // built in declaration order.
  TempDir dir_;
  ScopedEnvironment path_;
};

TEST(RealPrinterTest, UnsetPrinterSendsEachJobAsPdfToTheSpooler) {
  IgnoreBrokenPipes();
  FakeSpooler lp;
  ScopedEnvironment unset("KINSPAN_PRINTER", nullptr);
  EXPECT_EQ(PrinterFromEnvironment(), "pdf|lp");
  RealPrinter printer(PrinterFromEnvironment());
  EXPECT_EQ(printer.format(), PrinterFormat::Pdf);
  ASSERT_TRUE(PrintJob(printer, kPdfBytes).ok());
  ASSERT_TRUE(PrintJob(printer, kPdfBytes + "second").ok());
  EXPECT_EQ(lp.Data(1), kPdfBytes);
  EXPECT_EQ(lp.Arguments(1), "\n");  // no "-o raw": the spooler converts the PDF
  EXPECT_EQ(lp.Data(2), kPdfBytes + "second");
  // Two jobs make two runs of the command and no more.
  EXPECT_FALSE(lp.Has(3));
}

TEST(RealPrinterTest, EnvironmentChoosesTheForm) {
  IgnoreBrokenPipes();
  FakeSpooler lp;
  struct Case {
    const char* value;
    PrinterFormat format;
    std::string arguments;
  } cases[] = {
      {"", PrinterFormat::Pdf, "\n"},  // empty counts as unset
      {"pdf|lp -d office", PrinterFormat::Pdf, "-d\noffice\n"},
      {"|lp -o raw", PrinterFormat::Raw, "-o\nraw\n"},
  };
  // Follows the script's own numbering, because one FakeSpooler serves all the cases.
  int job = 0;
  for (const Case& c : cases) {
    ScopedEnvironment set("KINSPAN_PRINTER", c.value);
    RealPrinter printer(PrinterFromEnvironment());
    EXPECT_EQ(printer.format(), c.format) << c.value;
    // The same raw bytes are sent even where the format is PDF: Write passes on what it is given
    // without looking at it.
    ASSERT_TRUE(PrintJob(printer, kRawBytes).ok()) << c.value;
    ++job;
    EXPECT_EQ(lp.Data(job), kRawBytes) << c.value;  // every byte as given
    EXPECT_EQ(lp.Arguments(job), c.arguments) << c.value;
  }
}

// A command that exits 0 without taking the whole job has printed nothing:
// the job fails. A failing command's own words are in the message.
TEST(RealPrinterTest, ACommandThatDidNotTakeTheWholeJobFailsIt) {
  IgnoreBrokenPipes();
  const std::string big(200 * 1024, 'x');  // more than a pipe holds
  struct Case {
    std::string command;
    std::string job;
    std::string message;
  } cases[] = {
      {"|true", kPdfBytes, "|true: the command did not take the whole job"},
      {"|", kPdfBytes, "|: the command did not take the whole job"},
      {"|head -c 10 >/dev/null", kPdfBytes,
       "|head -c 10 >/dev/null: the command did not take the whole job"},
      {"|head -c 10 >/dev/null", big,
       "|head -c 10 >/dev/null: the command did not take the whole job"},
      {"|echo 'lp: Error - No default destination.' >&2; exit 1", kPdfBytes,
       "|echo 'lp: Error - No default destination.' >&2; exit 1: failed with exit status 1: "
       "lp: Error - No default destination."},
      {"|cat >/dev/null; echo done >&2", big, ""},
  };
  // `head` takes 10 of the 28 bytes of kPdfBytes, or of 204800 in the big job, and both must give
  // the same message, whether the loss shows in Write or in Close. The last case reads everything
  // and exits 0, so its output on stderr is no error and the message is empty.
  for (const Case& c : cases) {
    RealPrinter printer(c.command);
    EXPECT_EQ(PrintJob(printer, c.job).message(), c.message) << c.command;
  }
}

TEST(RealPrinterTest, TheLastLinesOfTheErrorOutputMakeOneLine) {
  EXPECT_EQ(LastErrorLines(""), "");
  // Of the four lines that are not blank the last three are kept, trimmed and joined by single
  // spaces. In the next case each control byte turns into a space, which gives two spaces after
  // "bell".
  EXPECT_EQ(LastErrorLines("one\n\n  two\t\r\nthree\nfour\n\n"), "two three four");
  EXPECT_EQ(LastErrorLines("bell\a and escape\x1B[2J"), "bell  and escape [2J");
}

// A printer that is a file is checked as opened: the raw job is refused
// before its first byte, a PDF file before it replaces the name.
TEST(RealPrinterTest, APrinterFileIsCheckedOnceOpen) {
  TempDir dir;
  const std::string database = dir.prefix() + "INDIV2.DAT";
  std::ofstream(database) << "records";
  std::filesystem::create_symlink(database, dir.prefix() + "printer");
  const WriteCheck refuseDatabase = [&](const FileIdentity& identity) {
    struct stat st;
    if (stat(database.c_str(), &st) != 0) return Status::Ok();
    // The name catches the database given directly. Through the link the name is "printer", and
    // only the inode of the opened file shows that it is the database.
    const bool same = identity.name == "INDIV2.DAT" ||
                      (identity.exists && identity.inode == static_cast<std::uint64_t>(st.st_ino));
    return same ? Status::Failure("refused") : Status::Ok();
  };
  for (const std::string& path : {dir.prefix() + "printer", database}) {
    RealPrinter raw(path);
    raw.SetWriteCheck(refuseDatabase);
    EXPECT_EQ(PrintJob(raw, kRawBytes).message(), "refused") << path;
  }
  RealPrinter pdf(dir.prefix() + "INDIV2.DAT.pdf");
  // The records now sit under the name the PDF job is about to replace, so a refusal that came too
  // late would lose them.
  std::filesystem::rename(database, dir.prefix() + "INDIV2.DAT.pdf");
  pdf.SetWriteCheck([](const FileIdentity& identity) {
    return identity.name == "INDIV2.DAT.pdf" ? Status::Failure("refused") : Status::Ok();
  });
  // Open and Write succeed here; the refusal comes from Close, which asks the check before the
  // rename and then removes the part file.
  EXPECT_EQ(PrintJob(pdf, kPdfBytes).message(), "refused");
  EXPECT_EQ(ReadHostFile(dir.prefix() + "INDIV2.DAT.pdf"), "records");
  // The link is still listed although the file it points to has been renamed.
  EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"INDIV2.DAT.pdf", "printer"}));
}

}  // namespace
}  // namespace kinspan
