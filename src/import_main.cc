// kinspan-import FILE.ged DIRECTORY: a GEDCOM file into a PAF database.
//
// Both paths are paths of the host, taken as the shell gives them: they go
// through the real file system with drive C: as the host's root and no
// KINSPAN_DRIVE_ settings, so "/home/ann/tree" and "tree" mean what they
// say whatever drives kinspan itself is set up with.

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/real_file_system.h"
#include "import/import_job.h"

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

constexpr char kUsage[] = R"(Usage: kinspan-import [--force] [--verbose] FILE.ged DIRECTORY

Reads a GEDCOM 5.5, 5.5.1 or 7.0 file and writes a PAF 2.x database
(NAME2.DAT, INDIV2.DAT, MARR2.DAT) into DIRECTORY, created if need be; then open
it with kinspan DIRECTORY. The file may be UTF-8, ANSEL, ANSI (Windows 1252) or
ASCII (GEDCOM 7.0 is always UTF-8); letters that code page 437 lacks lose their
accents. Individuals numbered @I1@, @I2@ ... keep their numbers as RINs. Texts
longer than 17 characters are cut.
The files are written beside DIRECTORY and moved in only when all are whole,
so DIRECTORY never holds half a database.

  --force     replace a database that DIRECTORY already holds
  --verbose   list each warning with its GEDCOM line number
  --version   show the version
  --help      show this text

Exit status: 0 imported (with or without warnings); 1 not imported, DIRECTORY
left as it was; 2 bad arguments. FILE.ged and DIRECTORY are paths of this
machine, absolute or relative to the current directory.
)";

struct Arguments {
  bool help = false;
  bool version = false;
  bool force = false;
  bool verbose = false;
  std::vector<std::string> paths;
  std::string error;
};

Arguments ParseArguments(int argc, char** argv) {
  Arguments args;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      args.help = true;
    } else if (options && arg == "--version") {
      args.version = true;
    } else if (options && arg == "--force") {
      args.force = true;
    } else if (options && arg == "--verbose") {
      args.verbose = true;
    } else if (options && arg.starts_with("-") && arg.size() > 1) {
      args.error = "unknown option " + std::string(arg);
    } else if (arg.empty()) {
      args.error = "an empty path names no file or directory";
    } else {
      args.paths.emplace_back(arg);
    }
  }
  if (args.error.empty() && !args.help && !args.version && args.paths.size() != 2) {
    args.error = "give a GEDCOM file and a directory";
  }
  return args;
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
  Arguments args = ParseArguments(argc, argv);
  if (args.help) {
    std::cout << kUsage;
    return 0;
  }
  if (!args.error.empty()) {
    std::cerr << "kinspan-import: " << args.error << " (try --help)\n";
    return 2;
  }
  if (args.version) {
    std::cout << "kinspan-import " << KINSPAN_VERSION << "\n";
    return 0;
  }
  kinspan::DriveMap hostPaths;
  hostPaths.drives['C'] = "/";
  kinspan::RealFileSystem files(hostPaths);
  const std::string& gedcom = args.paths[0];
  std::string directory = AbsoluteDirectory(args.paths[1]);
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
