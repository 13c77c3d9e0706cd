#ifndef KINSPAN_FUZZ_DATABASE_INPUT_H_
#define KINSPAN_FUZZ_DATABASE_INPUT_H_

// One fuzz input as the three files of a PAF database: two 16-bit
// little-endian lengths (NAME2.DAT, INDIV2.DAT), then those bytes, and
// MARR2.DAT is the rest. A length beyond the input takes what is there.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace kinspan {

struct DatabaseFiles {
  std::string names;
  std::string individuals;
  std::string marriages;
};

inline DatabaseFiles SplitDatabaseInput(std::string_view input) {
  auto take16 = [&input]() -> std::size_t {
    std::size_t value = 0;
    for (int shift = 0; shift < 16 && !input.empty(); shift += 8) {
      value |= static_cast<std::size_t>(static_cast<unsigned char>(input.front())) << shift;
      input.remove_prefix(1);
    }
    return value;
  };
  const std::size_t namesLength = take16();
  const std::size_t individualsLength = take16();
  auto takeBytes = [&input](std::size_t length) {
    std::string bytes(input.substr(0, std::min(length, input.size())));
    input.remove_prefix(bytes.size());
    return bytes;
  };
  DatabaseFiles files;
  files.names = takeBytes(namesLength);
  files.individuals = takeBytes(individualsLength);
  files.marriages = std::string(input);
  return files;
}

// The input that SplitDatabaseInput turns back into these files; files
// longer than 65,535 bytes do not fit.
inline std::string JoinDatabaseInput(const DatabaseFiles& files) {
  std::string input;
  for (std::size_t length : {files.names.size(), files.individuals.size()}) {
    input.push_back(static_cast<char>(length & 0xFF));
    input.push_back(static_cast<char>((length >> 8) & 0xFF));
  }
  return input + files.names + files.individuals + files.marriages;
}

}  // namespace kinspan

#endif  // KINSPAN_FUZZ_DATABASE_INPUT_H_
