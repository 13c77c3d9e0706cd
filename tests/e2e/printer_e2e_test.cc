// The printer through the menus in a real terminal: with KINSPAN_PRINTER
// unset the report goes to `lp` as a PDF. A fake `lp` first on PATH keeps
// what it is given.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/host_files.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {


// Waits until the file exists; the fake `lp` puts it in place whole.
bool WaitForFile(const std::string& path, std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  struct stat info;
  while (::stat(path.c_str(), &info) != 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The "Pages:" count pdfinfo gives, 0 when it cannot read the file, or -1
// when there is no pdfinfo.
int PdfInfoPages(const std::string& path) {
  if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) return -1;
  FILE* pipe = popen(("pdfinfo " + ShellQuote(path) + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return 0;
  int pages = 0;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::sscanf(line, "Pages: %d", &pages);
  }
  pclose(pipe);
  return pages;
}

class PrinterE2eTest : public ::testing::Test {
 protected:
  PrinterE2eTest() {
    EXPECT_TRUE(ImportSample(database));
    std::ofstream(fakeLp) << "#!/bin/sh\ncat > " << ShellQuote(job + ".part") << " && mv "
                          << ShellQuote(job + ".part") << " " << ShellQuote(job) << "\n";
    ::chmod(fakeLp.c_str(), 0755);
  }

  TempDir work;
  std::string database = work.prefix() + "FAMILY";
  std::string fakeLp = work.prefix() + "lp";
  std::string job = work.prefix() + "job.pdf";
  // A developer's own printer must not take the report: the session starts
  // without it.
  std::string developerPrinter = work.prefix() + "developer.prn";
  ScopedEnvironment printerSetting{"KINSPAN_PRINTER", developerPrinter.c_str()};
  TmuxSession tmux;
};

TEST_F(PrinterE2eTest, TheDefaultPrinterGetsAPdfThroughLp) {
  tmux.Run("export PATH=" + ShellQuote(work.path()) + ":\"$PATH\"");
  Launch(tmux, ShellQuote(database));
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
  tmux.Press("2");
  ASSERT_TRUE(tmux.WaitFor("Proceed to print"));
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  ASSERT_TRUE(ReportOnKnownRin(tmux, "122")) << tmux.Dump();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0")) << tmux.Dump();

  ASSERT_TRUE(WaitForFile(job, std::chrono::seconds(10))) << tmux.Dump();
  const std::string pdf = ReadHostFile(job);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << pdf.substr(0, 200);
  const int pages = PdfInfoPages(job);
  if (pages != -1) {
    EXPECT_GE(pages, 1);
  }
  EXPECT_FALSE(WaitForFile(developerPrinter, std::chrono::seconds(0)));
}

}  // namespace
}  // namespace kinspan
