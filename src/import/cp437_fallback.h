#ifndef KINSPAN_IMPORT_CP437_FALLBACK_H_
#define KINSPAN_IMPORT_CP437_FALLBACK_H_

#include <optional>

namespace kinspan {

// The code page 437 byte of a character, when it has one (printable
// characters only: the import never writes a control code).
// TODO(import): replace by the host's table once it is in.
std::optional<unsigned char> UnicodeToCp437Byte(char32_t c);
char32_t Cp437ByteToUnicode(unsigned char byte);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_CP437_FALLBACK_H_
