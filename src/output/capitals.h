#ifndef KINSPAN_OUTPUT_CAPITALS_H_
#define KINSPAN_OUTPUT_CAPITALS_H_

#include <cstdint>
#include <string>

#include "output/report_events.h"

namespace kinspan {

// The capital of a code page 437 letter: a to z, and the accented letters
// whose capital the code page holds (ü é ä ö å æ ñ ç). Every other byte,
// ß and the accented letters without a capital there included, is itself.
std::uint8_t Cp437Capital(std::uint8_t byte);

// The text with its surname span in capitals by that rule, for the formats
// a reader of today gets (UTF-8 text, HTML, PDF). A span reaching past the
// text is cut at its end. The screen, the printer and the code page 437
// file keep the a-to-z capitals the text already has.
std::string SurnameCapitals(const MarkedText& text);

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_CAPITALS_H_
