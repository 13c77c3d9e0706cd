/*
 * Turns the system time into a local date, shifting tm's zero-based month and its years since
 * 1900.
 */
#include "host/clock.h"

#include <ctime>

namespace kinspan {

CalendarDate SystemClock::Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CalendarDate{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

}  // namespace kinspan
