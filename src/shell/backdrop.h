#ifndef KINSPAN_SHELL_BACKDROP_H_
#define KINSPAN_SHELL_BACKDROP_H_

#include "host/console.h"

namespace kinspan {

// The title screen that lies behind every menu: shaded rows 1 to 24, the
// program's title and the trademark notice. Leaves 7 on 0 current and
// does not wait for a key.
void ShowTitleScreen(Console& console);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_BACKDROP_H_
