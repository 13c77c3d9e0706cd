#ifndef KINSPAN_REPORT_WORK_FILES_H_
#define KINSPAN_REPORT_WORK_FILES_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"

namespace kinspan {

// The lists of RINs that carry one generation of a walk to the next, and
// the index work file.
inline constexpr char kParentsFile[] = "PARENTS.DAT";
inline constexpr char kChildrenFile[] = "CHILDREN.DAT";
inline constexpr char kAuntsFile[] = "AUNTS.DAT";
inline constexpr char kCousinsFile[] = "COUSINS.DAT";
inline constexpr char kIndexFile[] = "KS.IDX";

// A line of a list file: the RIN as a plain number (a blank, the digits, a
// blank) and CR LF.
std::string RinLine(std::int32_t rin);
// Where one report keeps its work files: the database directory, or, when
// that cannot be written (read-only media), a private temporary directory
// that goes again at the end of the report.
struct WorkDirectory {
  std::string prefix;  // ends with its separator; file names are appended
  bool temporary = false;
  // The work files (and a temporary directory), removed should a signal
  // end the program before CloseWorkDirectory.
  std::vector<std::unique_ptr<SignalRemoval>> removalsOnSignal;
};

// Removes what an earlier run that never reached its end left in the
// database directory (KS.IDX and the four lists), so no old line reaches
// a new index, and makes sure the index work file can be written, falling
// back to a temporary directory. Leaves an empty KS.IDX behind.
Status OpenWorkDirectory(FileSystem& files, const std::string& databaseDir, WorkDirectory* work);
// A private temporary directory alone, the database directory untouched.
Status OpenTemporaryWorkDirectory(FileSystem& files, WorkDirectory* work);
// Removes the work files that exist, and a temporary directory; a failure
// here is reported, nothing else is undone.
Status CloseWorkDirectory(FileSystem& files, WorkDirectory& work);

// Removes a work file if it is there; a failure names it.
Status RemoveIfPresent(FileSystem& files, const std::string& path);

// A list file being filled: created empty (or emptied) when opened.
class RinListWriter {
 public:
  Status Open(FileSystem& files, const std::string& path);
  Status Add(std::int32_t rin);
  // Closes the file if it is open; the first failure of its writes or of
  // the close itself.
  Status Close();
  bool isOpen() const { return file_ != nullptr; }

 private:
  std::unique_ptr<OutputFile> file_;
  std::string path_;
};

// A list file being read back, one RIN per line until its end.
class RinListReader {
 public:
  Status Open(FileSystem& files, const std::string& path);
  // Sets *atEnd when no line is left.
  Status Next(std::int32_t* rin, bool* atEnd);
  void Close() { file_.reset(); }

 private:
  std::unique_ptr<InputFile> file_;
  std::string path_;
};

// Writes the one RIN as the whole content of a list file.
Status WriteSingleRinList(FileSystem& files, const std::string& path, std::int32_t rin);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_WORK_FILES_H_
