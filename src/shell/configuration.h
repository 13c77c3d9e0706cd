#ifndef KINSPAN_SHELL_CONFIGURATION_H_
#define KINSPAN_SHELL_CONFIGURATION_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/file_system.h"
#include "host/status.h"
#include "report/output_settings.h"

namespace kinspan {

inline constexpr char kConfigurationFileName[] = "KINSPN.CFG";

// The 20 characters that hold up to five printer codes: code k as a
// backslash and three digits at characters 4k-3 to 4k, the rest from the
// pattern "\   " five times.
std::string CodesLine(const std::array<std::uint8_t, 5>& codes, int count);

// The eleven CR LF lines of KINSPN.CFG for the printer values.
std::string FormatConfiguration(const OutputSettings& settings);

// Loads what is valid from the file's text into the settings and keeps the
// current value of everything else: a short file, a count outside 0 to 5,
// a code above 255, a number that does not fit, text that is not a number.
void ParseConfiguration(std::string_view text, OutputSettings* settings);

// Reads directory + KINSPN.CFG. Fails only when the file cannot be read.
Status LoadConfiguration(FileSystem& files, const std::string& directory,
                         OutputSettings* settings);

// Writes a temporary file beside KINSPN.CFG and renames it over the old
// one, so a failed save never leaves a half-written configuration.
Status SaveConfiguration(FileSystem& files, const std::string& directory,
                         const OutputSettings& settings);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_CONFIGURATION_H_
