/*
 * Copies text in one pass, spelling out control bytes in hex.
 */
#include "host/printable.h"

namespace kinspan {

std::string EscapeControlBytes(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // Unsigned, so that bytes from 0x80 up do not turn negative and count as control bytes.
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      escaped.push_back(c);
      continue;
    }
    escaped += "\\x";
    escaped.push_back(kHex[byte >> 4]);
    escaped.push_back(kHex[byte & 0xf]);
  }
  return escaped;
}

}  // namespace kinspan
