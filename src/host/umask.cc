/*
 * Finds the umask in the text of /proc/self/status, and sets and puts back the mask with umask()
 * when that text yields none.
 */
#include "host/umask.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kinspan {

std::optional<mode_t> UmaskFromProcStatus(std::string_view status) {
  constexpr std::string_view kKey = "Umask:";
  std::size_t at = 0;
  // The key is compared only at line starts, so "XUmask:" does not match.
  while (at < status.size() && status.substr(at, kKey.size()) != kKey) {
    at = status.find('\n', at);
    if (at == std::string_view::npos) return std::nullopt;
    ++at;
  }
  if (at >= status.size()) return std::nullopt;
  std::size_t i = at + kKey.size();
  while (i < status.size() && (status[i] == ' ' || status[i] == '\t')) ++i;
  mode_t mask = 0;
  std::size_t digits = 0;
  for (; i < status.size() && status[i] >= '0' && status[i] <= '7'; ++i, ++digits) {
    mask = static_cast<mode_t>(mask * 8 + static_cast<mode_t>(status[i] - '0'));
    // Tested after each digit, so a long run of digits cannot overflow the mask.
    if (mask > 0777) return std::nullopt;
  }
  // A digit such as 8 stops the loop early and is refused here.
  if (digits == 0 || (i < status.size() && status[i] != '\n')) return std::nullopt;
  return mask;
}

mode_t CurrentUmask() {
  std::ifstream file("/proc/self/status");
  std::ostringstream text;
  text << file.rdbuf();
  if (std::optional<mode_t> mask = UmaskFromProcStatus(text.str())) return *mask;
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace kinspan
