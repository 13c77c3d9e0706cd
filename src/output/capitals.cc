#include "output/capitals.h"

#include <algorithm>

namespace kinspan {

std::uint8_t Cp437Capital(std::uint8_t byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<std::uint8_t>(byte - 'a' + 'A');
  switch (byte) {
    case 0x81: return 0x9A;  // ü Ü
    case 0x82: return 0x90;  // é É
    case 0x84: return 0x8E;  // ä Ä
    case 0x86: return 0x8F;  // å Å
    case 0x87: return 0x80;  // ç Ç
    case 0x91: return 0x92;  // æ Æ
    case 0x94: return 0x99;  // ö Ö
    case 0xA4: return 0xA5;  // ñ Ñ
    default: return byte;
  }
}

std::string SurnameCapitals(const MarkedText& text) {
  std::string result = text.text;
  const std::size_t begin = std::min(text.surnameBegin, result.size());
  const std::size_t end = begin + std::min(text.surnameLength, result.size() - begin);
  for (std::size_t i = begin; i < end; ++i) {
    result[i] = static_cast<char>(Cp437Capital(static_cast<std::uint8_t>(result[i])));
  }
  return result;
}

}  // namespace kinspan
