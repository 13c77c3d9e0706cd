#ifndef KINSPAN_HOST_POSIX_FILES_H_
#define KINSPAN_HOST_POSIX_FILES_H_

// The POSIX calls beneath RealFileSystem: whole reads and writes of a
// descriptor, host path pieces, file identities, and the buffered open
// files it hands out. Every int result is 0 or an errno.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "host/file_system.h"

namespace kinspan {

inline constexpr std::size_t kStreamBufferSize = 64 * 1024;

// The errors that another spelling of the name may cure.
bool IsMissing(int err);

// Writes all of `bytes`, going on after short writes and EINTR.
int WriteAll(int fd, std::string_view bytes);

// Reads up to `length` bytes from `offset` (or from the current position
// when offset is negative), in reads of at most `piece` bytes.
int ReadUpTo(int fd, off_t offset, std::size_t length, std::string* bytes,
             std::size_t piece = kStreamBufferSize);

// Reads the whole file from its start into `bytes`: one read of the size
// fstat gives into a buffer of that size, then reads until one returns
// nothing, for a file that grew meanwhile or whose size fstat cannot tell
// (a pipe, a device).
int ReadToEnd(int fd, std::string* bytes);

// close(2); EINTR counts as closed.
int CloseReporting(int fd);

std::string DirectoryOf(const std::string& hostPath);
std::string NameOf(const std::string& hostPath);
// The directory and the name of an entry, a final separator aside.
std::pair<std::string, std::string> SplitHostPath(std::string hostPath);
// The directory of a host path with its links resolved, or as given when
// it cannot be resolved.
std::string ResolvedDirectory(const std::string& directory);

// The identity of the file `st` describes (none when null), found at
// `host`, whose directory is `directory` with its links resolved.
FileIdentity IdentityOf(const struct stat* st, const std::string& host,
                        const std::string& directory);

// A name for a new file beside `name` that nothing else holds; the caller
// creates it with O_EXCL and asks again when it was taken.
std::string AsideName(const std::string& name, int attempt);

// The open files over a descriptor, which they own and close. Reading is
// buffered line by line; writing is buffered, and the first failure
// sticks, so Close reports a write error that met a buffered write earlier
// (a full disk) as well. `finish`, when given, runs on the descriptor
// after the last write and before the close: 0 or an errno.
std::unique_ptr<InputFile> MakeRealInputFile(int fd, std::string path);
std::unique_ptr<OutputFile> MakeRealOutputFile(int fd, std::string path,
                                               std::function<int(int fd)> finish = {});

}  // namespace kinspan

#endif  // KINSPAN_HOST_POSIX_FILES_H_
