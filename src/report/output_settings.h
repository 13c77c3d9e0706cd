#ifndef KINSPAN_REPORT_OUTPUT_SETTINGS_H_
#define KINSPAN_REPORT_OUTPUT_SETTINGS_H_

#include <array>
#include <cstdint>
#include <string>

namespace kinspan {

enum class OutputDestination : std::int16_t { None = 0, Screen = 1, Printer = 2, File = 3 };

// Where and how reports are written: one record for the whole run, owned
// by the driver. The report engine reads it and writes only lineCount.
struct OutputSettings {
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
  std::int16_t compressed = 0;  // -1 on, 0 off
  OutputDestination destination = OutputDestination::None;
  // The whole directory with its final backslash. The DOS record cut it to
  // 60 characters, which on a host with long paths would send work files
  // and reports to a different directory.
  std::string databaseDir;
  std::array<std::uint8_t, 5> compressOnCodes{15, 255, 255, 255, 255};
  std::array<std::uint8_t, 5> compressOffCodes{18, 255, 255, 255, 255};
  std::int16_t compressOnCount = 1;
  std::int16_t compressOffCount = 1;
  std::int16_t topMargin = 6;
  std::int16_t bottomMargin = 6;
  std::int16_t leftMargin = 0;
  std::int16_t rightMargin = 0;
  std::int16_t paperHeight = 66;
  std::int16_t paperWidth = 80;
  std::int16_t lineCount = 0;
  // The report file: directory and name in capitals, whole (see databaseDir).
  std::string outputFile;
};

}  // namespace kinspan

#endif  // KINSPAN_REPORT_OUTPUT_SETTINGS_H_
