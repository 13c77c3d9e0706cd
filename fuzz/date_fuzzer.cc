// Any typed date text packs into a stored date whose fourth byte is 0 and
// whose fields fit their bits.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "database/dates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kinspan;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.empty()) return 0;
  StoredDate date = EncodeDate(text);
  if (date[3] != 0) std::abort();
  DateParts parts = UnpackDate(date);
  if (parts.month > 31 || parts.day > 31 || parts.year > 4095) std::abort();
  if (PackDate(parts) != date) std::abort();
  return 0;
}
