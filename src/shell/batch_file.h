#ifndef KINSPAN_SHELL_BATCH_FILE_H_
#define KINSPAN_SHELL_BATCH_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"

namespace kinspan {

// A line of a batch file that holds more than blanks. Both batches (the
// start menu's and the headless one) read its number leniently: blanks
// and tabs before it are skipped, a sign may come first, and the number
// ends at the first character that is not a digit ("12 Smith" gives 12,
// "Smith" none).
struct BatchLine {
  int number = 0;  // counting from 1, blank lines included
  bool hasNumber = false;
  // The number, its magnitude held at 10^12 (no RIN comes near).
  std::int64_t value = 0;
  std::string typed;  // the number as written, sign and digits
  std::string text;   // the whole line, kept when it holds no number
};

BatchLine ParseBatchLine(int number, std::string_view line);

// A batch holds at most this many lines that are not blank: far more
// than a database has RINs, and few enough to hold in memory.
inline constexpr std::size_t kMaxBatchLines = 1'000'000;

// The lines of the file, all read before the first report, so that the
// batch is what the file held when it was opened however it grows.
Status ReadBatchFile(FileSystem& files, const std::string& path, std::vector<BatchLine>* lines);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_BATCH_FILE_H_
