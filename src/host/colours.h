#ifndef KINSPAN_HOST_COLOURS_H_
#define KINSPAN_HOST_COLOURS_H_

#include <cstdint>

#include "host/console.h"

namespace kinspan {

// A foreground and background colour, as the console numbers them.
struct ColourPair {
  std::int16_t foreground;
  std::int16_t background;
};

// Prompts and entries; questions and one-line messages.
inline constexpr ColourPair kNormalColours{7, 1};
inline constexpr ColourPair kMessageColours{14, 4};

inline void SetColours(Console& console, ColourPair colours) {
  console.SetColours(colours.foreground, colours.background);
}

// The pair the console writes in now.
inline ColourPair CurrentColours(const Console& console) {
  return {static_cast<std::int16_t>(console.Foreground()),
          static_cast<std::int16_t>(console.Background())};
}

}  // namespace kinspan

#endif  // KINSPAN_HOST_COLOURS_H_
