#ifndef KINSPAN_HOST_HOST_H_
#define KINSPAN_HOST_HOST_H_

#include "host/clock.h"
#include "host/console.h"
#include "host/file_system.h"
#include "host/printer.h"

namespace kinspan {

// What DOS gave the program, lent by main to the driver and on down.
struct Host {
  Console& console;
  FileSystem& files;
  Printer& printer;
  Clock& clock;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_HOST_H_
