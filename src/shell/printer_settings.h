#ifndef KINSPAN_SHELL_PRINTER_SETTINGS_H_
#define KINSPAN_SHELL_PRINTER_SETTINGS_H_

#include <array>
#include <cstdint>
#include <string>

#include "shell/session.h"

namespace kinspan {

// The printer settings screen: present values beside the eleven-item menu,
// code and value entry, and saving KINSPN.CFG (S or Esc). Returns when the
// user chooses "0.  Proceed to print"; the destination is then the printer.
void RunPrinterSettings(Session& session);

// The present value of a code field: each used code as a backslash and
// three digits, or "No printer codes    " when none is used.
std::string PresentCodes(const std::array<std::uint8_t, 5>& codes, int count);

// A size right-aligned in three columns, then the unit: "  6 lines".
std::string PresentSize(int value, const char* unit);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_PRINTER_SETTINGS_H_
