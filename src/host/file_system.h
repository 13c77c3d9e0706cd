#ifndef KINSPAN_HOST_FILE_SYSTEM_H_
#define KINSPAN_HOST_FILE_SYSTEM_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/status.h"

namespace kinspan {

// Paths are DOS paths as the program forms them ("C:\PAF\DATA\NAME2.DAT",
// "PRINT.DAT"): `\` and `/` both separate; a drive letter names a host
// directory; a path with neither drive nor leading separator is relative to
// the working directory. Each implementation resolves them its own way.

enum class EntryKind { None, File, Directory };

struct DirectoryEntry {
  std::string name;
  bool isDirectory = false;
  bool operator==(const DirectoryEntry&) const = default;
};

// Where a path leads, for telling whether two paths name one file: the
// device and inode of an existing file, and the directory it is in (or
// would be created in) with its links resolved.
struct FileIdentity {
  bool exists = false;
  std::uint64_t device = 0;  // with exists
  std::uint64_t inode = 0;   // with exists
  // With exists, for telling whether a file changed between two looks:
  // its size, and when it was last written (nanoseconds since the epoch
  // on the host; a stamp that every change renews in memory).
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  std::string directory;     // the host's own form, links resolved
  std::string name;          // the last component, as matched or as given
};

// Decides whether a report may be written to a file, given the identity
// of the file as opened or of the entry a rename would replace: Ok, or the
// reason it may not. An empty check allows every file.
using WriteCheck = std::function<Status(const FileIdentity&)>;

// What OpenChecked does with a file that has contents: keeps them and
// writes at the end, or empties it once the check has allowed it.
enum class WriteMode { Append, Empty };

// A file open for reading line by line; lines end with CR LF or LF, and
// the line end is not part of the line.
class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  virtual ~InputFile() = default;
  // Sets *atEnd (and leaves *line empty) when no line is left. A line
  // longer than kMaxInputLineLength fails, so that a file with no line
  // ends (a device such as /dev/zero) cannot take all memory.
  virtual Status ReadLine(std::string* line, bool* atEnd) = 0;
};

inline constexpr std::size_t kMaxInputLineLength = 1 << 20;

// The failure of a line longer than kMaxInputLineLength.
inline Status LineTooLong(const std::string& path) {
  return Status::Failure(path + ": a line is longer than " + std::to_string(kMaxInputLineLength) +
                         " bytes");
}

// A file open for writing. Close reports errors that a buffered write
// could only meet there; a file dropped without Close is closed quietly.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  virtual ~OutputFile() = default;
  virtual Status Write(std::string_view bytes) = 0;
  virtual Status Close() = 0;
};

// Threads: the threads of one run share one file system (the --jobs
// workers read the database through the one the writer thread writes the
// output through), so every implementation takes any call from any
// thread, alongside calls from others. A read that overlaps a change of
// the same file may see the change in part; callers that need one state
// of a file read it whole and compare (see DatabaseSnapshot). An open
// InputFile or OutputFile is used by one thread at a time. A test double
// that does not keep to this says so.
class FileSystem {
 public:
  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  // Opens, reads up to `length` bytes from `offset`, closes. Fewer bytes
  // (or none) past the end of the file is not an error.
  virtual Status ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                        std::string* bytes) = 0;
  virtual Status ReadFile(const std::string& path, std::string* contents) = 0;
  // Creates or replaces the file with `contents`.
  virtual Status WriteFile(const std::string& path, std::string_view contents) = 0;
  // Opens for appending (creating the file if needed), writes, closes.
  virtual Status AppendFile(const std::string& path, std::string_view contents) = 0;
  virtual Status OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) = 0;
  // Creates the file, or empties it if it exists.
  virtual Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) = 0;
  // Opens the file (creating it if needed) so that every write goes to
  // its end.
  virtual Status OpenForAppending(const std::string& path, std::unique_ptr<OutputFile>* file) = 0;
  // Opens the file (creating it if needed) without emptying it, runs
  // `check` on the file that was opened, and only then empties it for
  // WriteMode::Empty; a refused file is closed as it was, and the refusal
  // returned. Every write goes to the file's end. This default looks at
  // the path before it opens it, which holds where no other process
  // changes the files; the host's own looks at the open descriptor.
  virtual Status OpenChecked(const std::string& path, WriteMode mode, const WriteCheck& check,
                             std::unique_ptr<OutputFile>* file);
  // Writes `contents` to a new file beside `path` and renames it onto the
  // path as given: a link there is replaced, and what it named is left
  // untouched. `check` runs on the entry about to be replaced (a link
  // itself, not what it names; a name not there yet has exists false)
  // just before the rename; a refusal leaves no new file. A device or a
  // pipe is not replaced: it is opened, checked and written in place.
  virtual Status ReplaceChecked(const std::string& path, std::string_view contents,
                                const WriteCheck& check);
  // ReplaceChecked for bytes written as they come: a new file beside
  // `path` that takes its place at Close, after `check` has passed the
  // entry it replaces. A failed Close, or a file dropped without Close,
  // leaves the path as it was and no new file. A device or a pipe is
  // opened with OpenChecked (WriteMode::Empty) and written in place. This
  // default makes the new file with OpenForWriting beside the path (the
  // path and ".~1"), checks the path's identity at Close and renames the
  // file with Rename; a directory at the path is refused by OpenChecked.
  virtual Status OpenReplacing(const std::string& path, const WriteCheck& check,
                               std::unique_ptr<OutputFile>* file);
  virtual Status Remove(const std::string& path) = 0;
  // Renames `from` to `to`, replacing `to` if it exists.
  virtual Status Rename(const std::string& from, const std::string& to) = 0;
  virtual Status MakeDirectory(const std::string& path) = 0;
  virtual Status RemoveDirectory(const std::string& path) = 0;
  // Where the path leads (see FileIdentity), after the same name matching
  // as the other operations; a link is followed to its file. Fails only
  // when the path cannot be looked at.
  virtual Status Identify(const std::string& path, FileIdentity* identity) = 0;

  // What the path names; None also when it cannot be looked at. Drive
  // roots ("C:\", "\") are directories when the drive is usable.
  virtual EntryKind Stat(const std::string& path) = 0;
  // The entries of a directory (no "." or ".."), in the order the host
  // gives them.
  virtual Status ListDirectory(const std::string& path, std::vector<DirectoryEntry>* entries) = 0;

 protected:
  // A file system held by value (an in-memory one) may still be moved.
  FileSystem(FileSystem&&) = default;
  FileSystem& operator=(FileSystem&&) = default;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_FILE_SYSTEM_H_
