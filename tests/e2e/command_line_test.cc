// How both programs answer their command line: the version, an option
// they do not know, a standard output that cannot be written, "-" for
// standard input and output, the switches' environment variables.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/real_file_system.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

// One finished run. exitCode keeps -1 when the shell did not exit normally, so no expected code
// can match it by accident.
struct ProcessRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Reads the whole file as bytes, so the "\r\n" line ends that a test below looks for survive. A
// file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `binary` with `arguments` (shell words), no terminal, standard
// input from `input` (a shell word), standard output to a file unless
// `output` names another place, after `environment` (shell words).
ProcessRun RunProgram(const std::string& binary, const std::string& arguments,
                      const std::string& input = "/dev/null", const std::string& output = "",
                      const std::string& environment = "") {
  // Each run has its own directory, which stays in scope until both files have been read into
  // strings.
  TempDir temp;
  const fs::path out = fs::path(temp.path()) / "out";
  const fs::path err = fs::path(temp.path()) / "err";
  // The environment words come first, so the shell takes NAME=value as an assignment for
  // `timeout`, which hands it on to the binary. A run past 20 seconds ends with timeout's exit
  // code, 124. When `output` names another place, the "out" file is not created and run.out is
  // empty.
  const std::string command = environment + " timeout 20 " + ShellQuote(binary) + " " +
                              arguments + " <" + input + " >" +
                              (output.empty() ? ShellQuote(out.string()) : output) + " 2>" +
                              ShellQuote(err.string());
  // The command passes through two shells: the one std::system starts takes off the outer quoting,
  // and the inner `sh -c` then acts on the redirections and the assignment.
  int status = std::system(("sh -c " + ShellQuote(command)).c_str());
  ProcessRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

TEST(CommandLineTest, AnUnknownOptionIsOneLineAndExitTwo) {
  struct Case {
    std::string binary;
    std::string arguments;
    std::string message;
  };
  // The third case puts a valid option first, and the message must still name only the unknown
  // one.
  const Case cases[] = {
      {KINSPAN_BINARY, "-V", "kinspan: unknown option -V (try --help)\n"},
      {KINSPAN_BINARY, "--colour /tmp", "kinspan: unknown option --colour (try --help)\n"},
      {KINSPAN_BINARY, "--rin 1 -V /tmp", "kinspan: unknown option -V (try --help)\n"},
      {KINSPAN_IMPORT_BINARY, "-V a.ged db", "kinspan-import: unknown option -V (try --help)\n"},
  };
  for (const Case& c : cases) {
    ProcessRun run = RunProgram(c.binary, c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_EQ(run.err, c.message) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
}

TEST(CommandLineTest, BothProgramsTellTheirVersion) {
  for (const std::string& binary :
       {std::string(KINSPAN_BINARY), std::string(KINSPAN_IMPORT_BINARY)}) {
    ProcessRun run = RunProgram(binary, "--version");
    const std::string name = fs::path(binary).filename().string();
    EXPECT_EQ(run.exitCode, 0) << name;
    // rfind from position 0 can match only at the start, so this asks whether the output begins
    // with the binary's file name and a space.
    EXPECT_EQ(run.out.rfind(name + " ", 0), 0U) << run.out;
    // The first newline must be the last character, which means exactly one line. Empty output
    // would pass here, as npos equals size() - 1 when the size is 0, but the check above fails it.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
    EXPECT_EQ(run.err, "") << name;
  }
}

// Ole and Kim, dead, and their daughter Ida, living.
struct SmallDatabase {
  // The tests ask for Ida as RIN 3, the third person added, so a person inserted before her would
  // break them. The members are built before this body runs, so `temp` is ready although it is
  // declared last.
  SmallDatabase() {
    DatabaseBuilder db;
    auto ole = db.Person("Ole", "Berg", 'M').Born(1901).Died(1970);
    auto kim = db.Person("Kim", "Lund", 'F').Born(1905).Died(1980);
    auto ida = db.Person("Ida", "Berg", 'F').Born(1990);
    db.Marriage(ole, kim, {ida});
    DriveMap drives;
    drives.drives = {{'C', "/"}};
    RealFileSystem files(drives);
    db.WriteTo(files, directory() + "/");
  }
  std::string directory() const { return temp.prefix() + "db"; }
  std::string quoted() const { return ShellQuote(directory()); }

  TempDir temp;
};

TEST(CommandLineTest, AStandardOutputThatCannotBeWrittenFailsWithItsReason) {
  SmallDatabase db;
  struct Case {
    std::string binary;
    std::string arguments;
  };
  const Case cases[] = {
      {KINSPAN_BINARY, "--help"},
      {KINSPAN_BINARY, "--version"},
      {KINSPAN_BINARY, "--list " + db.quoted()},
      {KINSPAN_BINARY, "--find ida " + db.quoted()},
      {KINSPAN_BINARY, "--relate 3 1 " + db.quoted()},
      {KINSPAN_BINARY, "--rin 3 " + db.quoted()},
      {KINSPAN_BINARY, "--rin 3 --format html " + db.quoted()},
      {KINSPAN_IMPORT_BINARY, "--help"},
      {KINSPAN_IMPORT_BINARY, "--version"},
  };
  for (const Case& c : cases) {
    // /dev/full fails each write with "No space left on device". It replaces the capture file, so
    // only the exit code and standard error can be checked.
    ProcessRun run = RunProgram(c.binary, c.arguments, "/dev/null", "/dev/full");
    EXPECT_EQ(run.exitCode, 1) << c.arguments;
    EXPECT_NE(run.err.find("standard output: No space left on device\n"), std::string::npos)
        << c.arguments << ": " << run.err;
    // Together with the search above, this pins the failure to a single line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(CommandLineTest, DashIsStandardInputAndStandardOutput) {
  SmallDatabase db;
  // The reference for the whole test: Ida's report, then RIN 1's. The runs below must give the
  // same bytes, so the order 3, 1 matters.
  const ProcessRun one = RunProgram(KINSPAN_BINARY, "--rin 3 --rin 1 " + db.quoted());
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_NE(one.out.find("Ida BERG"), std::string::npos);
  // The program run here is `sh`, because a pipeline is needed: /dev/null is the input of that
  // shell, while kinspan reads the RINs from printf.
  const ProcessRun dashed =
      RunProgram("sh", "-c " + ShellQuote("printf '3\\n1\\n' | " + ShellQuote(KINSPAN_BINARY) +
                                          " --batch - --output - " + db.quoted()));
  EXPECT_EQ(dashed.exitCode, 0) << dashed.err;
  EXPECT_EQ(dashed.out, one.out);
  // A file named "-" is ./- for both.
  const std::string work = db.temp.prefix();
  // The temporary stream closes at the end of this statement, so the line is on disk before the
  // batch run reads it.
  std::ofstream(work + "-") << "3\n";
  // The change of directory lets `./-` and `db` resolve inside the work directory.
  auto runIn = [&work](const std::string& arguments) {
    return RunProgram("sh", "-c " + ShellQuote("cd " + ShellQuote(work) + " && " +
                                               ShellQuote(KINSPAN_BINARY) + " " + arguments));
  };
  const ProcessRun batch = runIn("--batch ./- --rin 1 db");
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_EQ(batch.out, one.out);
  // This run replaces the batch file read above with the reports, so it has to come after the
  // batch run.
  const ProcessRun output = runIn("--rin 3 --rin 1 --output ./- db");
  EXPECT_EQ(output.exitCode, 0) << output.err;
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(Slurp(work + "-"), one.out);
}

// KINSPAN_PRIVATE applies to headless runs as to the interactive one;
// --no-private shows the living for one run.
TEST(CommandLineTest, ThePrivacyVariableHoldsForHeadlessRunsToo) {
  SmallDatabase db;
  // The default input and output are spelled out only to reach the environment parameter.
  const ProcessRun hidden =
      RunProgram(KINSPAN_BINARY, "--list " + db.quoted(), "/dev/null", "", "KINSPAN_PRIVATE=1");
  EXPECT_EQ(hidden.exitCode, 0) << hidden.err;
  EXPECT_NE(hidden.out.find("     3.  Living BERG\r\n"), std::string::npos) << hidden.out;
  const ProcessRun shown = RunProgram(KINSPAN_BINARY, "--no-private --list " + db.quoted(),
                                      "/dev/null", "", "KINSPAN_PRIVATE=1");
  EXPECT_NE(shown.out.find("     3.  Ida BERG (1990-)\r\n"), std::string::npos) << shown.out;
}

// Settings that would be ignored are refused before anything starts, and
// a directory that is not there is named.
TEST(CommandLineTest, AnUnknownCharsetAndAMissingDirectoryAreToldInOneLine) {
  SmallDatabase db;
  const ProcessRun charset =
      RunProgram(KINSPAN_BINARY, db.quoted(), "/dev/null", "", "KINSPAN_CHARSET=latin1");
  EXPECT_EQ(charset.exitCode, 2);
  EXPECT_EQ(charset.err,
            "kinspan: KINSPAN_CHARSET=latin1 is no character set for report files: UTF-8, or "
            "CP437 (the default)\n");
  // Nothing creates this directory. The expected message shows its path with a "/" added.
  const std::string typo = db.temp.prefix() + "famliy";
  const ProcessRun missing = RunProgram(KINSPAN_BINARY, "--list " + ShellQuote(typo));
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "kinspan: " + typo + "/ is not a directory\n");
}

}  // namespace
}  // namespace kinspan
