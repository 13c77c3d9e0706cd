// kinspan-import FILE.ged DIRECTORY: a GEDCOM file into a PAF database.
//
// Both paths are paths of the host, taken as the shell gives them: they go
// through the real file system with drive C: as the host's root and no
// KINSPAN_DRIVE_ settings, so "/home/ann/tree" and "tree" mean what they
// say whatever drives kinspan itself is set up with.

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "host/fd_output_buffer.h"
#include "host/real_file_system.h"
#include "import/import_job.h"
#include "import/import_options.h"

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

// SIGINT, SIGTERM and SIGHUP only ask the import to stop, so that it can
// take away what it wrote; a second one ends it at once.
void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = [](int signal) { gStopSignal = signal; };
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Ends the process by the signal that stopped it, as its caller expects.
[[noreturn]] void EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

// The directory as an absolute path without "." or "..", so that the
// work directory beside it is well defined.
std::string AbsoluteDirectory(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  std::string normal = absolute.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

}  // namespace

int main(int argc, char** argv) {
  const kinspan::Result<kinspan::ImportArguments> parsed =
      kinspan::ParseImportArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::cerr << "kinspan-import: " << parsed.status().message() << " (try --help)\n";
    return 2;
  }
  const kinspan::ImportArguments& args = parsed.value();
  if (args.help || args.version) {
    kinspan::FdOutputBuffer standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    out << (args.help ? kinspan::ImportHelp()
                      : std::string("kinspan-import ") + KINSPAN_VERSION + "\n");
    if (kinspan::Status flushed = kinspan::FlushStream(out, "standard output"); !flushed.ok()) {
      std::cerr << "kinspan-import: " << flushed.message() << "\n";
      return 1;
    }
    return 0;
  }
  kinspan::DriveMap hostPaths;
  hostPaths.drives['C'] = "/";
  kinspan::RealFileSystem files(hostPaths);
  const std::string& gedcom = args.gedcom;
  std::string directory = AbsoluteDirectory(args.directory);
  CatchStopSignals();
  kinspan::ImportReport report = kinspan::ImportGedcomFile(
      files, gedcom, directory,
      {.force = args.force, .stopRequested = [] { return gStopSignal != 0; }});
  if (!report.status.ok() && gStopSignal != 0) {
    std::cerr << "kinspan-import: " << report.status.message() << "\n";
    EndBySignal(gStopSignal);
  }
  if (!report.status.ok()) {
    std::cerr << "kinspan-import: " << report.status.message() << "\n";
    return 1;
  }
  std::cout << "Imported " << gedcom << " into " << directory << ":\n"
            << kinspan::FormatImportSummary(report, args.verbose);
  return 0;
}
