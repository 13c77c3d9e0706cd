// kinspan: the interactive program on the terminal, or a headless run
// when the command line asks for one.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/fd_output_buffer.h"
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

int RunInteractive(const std::string& commandTail, const ReportChoices& choices) {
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
    RunDriver(host, commandTail, choices);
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
  kinspan::FdOutputBuffer standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  try {
    const kinspan::Result<kinspan::CommandLine> line = kinspan::ParseCommandLine(
        std::vector<std::string>(argv + 1, argv + argc),
        [](const char* name) { return static_cast<const char*>(std::getenv(name)); });
    if (!line.ok()) {
      std::cerr << "kinspan: " << line.status().message() << " (try --help)\n";
      return kinspan::kHeadlessBadUse;
    }
    const kinspan::HeadlessOptions& options = line.value().options;
    if (line.value().interactive && !options.help) {
      const kinspan::Result<kinspan::ReportChoices> choices =
          kinspan::ReportChoicesOf(std::getenv("KINSPAN_CHARSET"), options.people.hideLiving);
      if (!choices.ok()) {
        std::cerr << "kinspan: " << choices.status().message() << "\n";
        return kinspan::kHeadlessBadUse;
      }
      kinspan::ReportChoices chosen = choices.value();
      chosen.halfBlood = options.halfBlood;
      chosen.spouses = options.spouses;
      chosen.codeKey = options.codeKey;
      return kinspan::RunInteractive(line.value().commandTail, chosen);
    }
    kinspan::InstallTemporaryRemovingSignalHandlers();
    kinspan::RealFileSystem files;
    kinspan::SystemClock clock;
    return kinspan::RunHeadless(
        options, files, clock, out, std::cerr,
        {.out = kinspan::IsTerminal(STDOUT_FILENO), .err = kinspan::IsTerminal(STDERR_FILENO)});
  } catch (const std::exception& error) {
    // Out of memory, or a fault below the reports: one line, not an abort.
    std::cerr << "kinspan: " << error.what() << "\n";
    return kinspan::kHeadlessSomeNotWritten;
  }
}
