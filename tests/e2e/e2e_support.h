#ifndef KINSPAN_TESTS_E2E_E2E_SUPPORT_H_
#define KINSPAN_TESTS_E2E_E2E_SUPPORT_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/e2e/tmux_session.h"

namespace kinspan {

// The kinspan binary under test.
extern const std::string kBinary;

std::string Repeat(std::string_view glyph, int count);
std::string Padded(std::string text, std::size_t width = 35);

// A database of three files whose 21-byte headers hold their counts.
void WriteDatabase(const std::filesystem::path& directory);

// Imports the sample family's GEDCOM file into a new database `directory`.
::testing::AssertionResult ImportSample(const std::string& directory);

// Starts the program from the shell; the shell says how it ended.
void Launch(TmuxSession& tmux, const std::string& arguments);

// From the Identify Starting Individual menu: "1.  Know RIN", the RIN,
// "Y", then waits for the report's closing "Hit <Enter>".
::testing::AssertionResult ReportOnKnownRin(TmuxSession& tmux, std::string_view rin);

}  // namespace kinspan

#endif  // KINSPAN_TESTS_E2E_E2E_SUPPORT_H_
