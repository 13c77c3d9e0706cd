// KINSPN.CFG text of any shape: loading must keep every value within what
// the program can use, and what it loads must save and load back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kinspan;
  OutputSettings settings;
  ParseConfiguration(std::string_view(reinterpret_cast<const char*>(data), size), &settings);
  if (settings.page.compressOnCount < 0 || settings.page.compressOnCount > 5) std::abort();
  if (settings.page.compressOffCount < 0 || settings.page.compressOffCount > 5) std::abort();
  if (settings.page.topMargin < 0 || settings.page.paperHeight < 0) std::abort();
  OutputSettings reloaded;
  ParseConfiguration(FormatConfiguration(settings), &reloaded);
  if (FormatConfiguration(reloaded) != FormatConfiguration(settings)) std::abort();
  return 0;
}
