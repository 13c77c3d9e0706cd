// kinspan [DIRECTORY]: the interactive program on the terminal.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/clock.h"
#include "host/fatal_error.h"
#include "host/host.h"
#include "host/real_file_system.h"
#include "host/real_printer.h"
#include "host/signal_temporaries.h"
#include "host/terminal_check.h"
#include "host/terminal_console.h"
#include "shell/driver.h"
#include "shell/headless.h"

namespace kinspan {
namespace {

constexpr char kAbout[] =
    "Shows the relatives of a person in a PAF 2.x database (NAME2.DAT, INDIV2.DAT,\n"
    "MARR2.DAT) and writes a report of them with an index of names.\n"
    "DIRECTORY is where the database is, as a host path or a DOS path (C:\\PAF\\DATA);\n"
    "without it, or when it holds no database, a menu asks.\n"
    "\n"
    "Drive letters: KINSPAN_DRIVE_<LETTER> names the directory behind a drive\n"
    "(C: is / when unset). KINSPAN_PRINTER names the printer: a device or file that\n"
    "gets the raw bytes, |command to pipe them into, a file NAME.pdf for each report\n"
    "as a PDF, or pdf|command to pipe the PDF into (\"pdf|lp\" when unset). The\n"
    "terminal must be at least 80 columns by 24 rows.\n"
    "\n"
    "Report files: a name ending .HTM or .HTML gets an HTML page, .PDF the printed\n"
    "pages, any other code page 437 text, or UTF-8 text with KINSPAN_CHARSET=UTF-8.\n"
    "KINSPAN_PRIVATE=1 shows living relatives as \"Living\" with their surname.\n";

struct CommandLine {
  bool help = false;
  std::string error;
  std::string tail;  // what DOS would have handed the program
};

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  bool optionsEnded = false;
  std::vector<std::string_view> words;
  for (std::string_view argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      line.help = true;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      line.error = "unknown option " + std::string(argument);
    } else {
      words.push_back(argument);
    }
  }
  for (std::string_view word : words) {
    if (!line.tail.empty()) line.tail.push_back(' ');
    line.tail.append(word);
  }
  return line;
}

int RunInteractive(const std::string& commandTail) {
  // A print command that quits early must give the printer a write error,
  // not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  RealFileSystem files;
  SystemClock clock;
  RealPrinter printer(PrinterFromEnvironment());
  TerminalConsole console;
  if (Status started = console.Start(); !started.ok()) {
    std::fprintf(stderr, "%s\n", started.message().c_str());
    return 1;
  }
  Host host{console, files, printer, clock};
  try {
    RunDriver(host, commandTail,
              ReportChoicesOf(std::getenv("KINSPAN_CHARSET"), std::getenv("KINSPAN_PRIVATE")));
  } catch (const FatalError& error) {
    // The message goes to the normal screen, after the terminal is back.
    console.Stop();
    std::printf("%s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    console.Stop();
    std::fprintf(stderr, "kinspan: %s\n", error.what());
    return 1;
  }
  console.Stop();
  return 0;
}

}  // namespace
}  // namespace kinspan

int main(int argc, char** argv) {
  if (kinspan::IsHeadlessCommand(argc, argv)) {
    kinspan::InstallTemporaryRemovingSignalHandlers();
    kinspan::RealFileSystem files;
    kinspan::SystemClock clock;
    return kinspan::RunHeadless(
        argc, argv, files, clock, std::cout, std::cerr,
        {.out = kinspan::IsTerminal(STDOUT_FILENO), .err = kinspan::IsTerminal(STDERR_FILENO)});
  }
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  kinspan::CommandLine line = kinspan::ParseCommandLine(arguments);
  if (line.help) {
    std::cout << kinspan::HeadlessUsage() << "\n" << kinspan::kAbout;
    return 0;
  }
  if (!line.error.empty()) {
    std::cerr << "kinspan: " << line.error << " (try --help)\n";
    return 2;
  }
  return kinspan::RunInteractive(line.tail);
}
