#ifndef KINSPAN_HOST_FATAL_ERROR_H_
#define KINSPAN_HOST_FATAL_ERROR_H_

#include <stdexcept>
#include <string>

namespace kinspan {

// "End the program at once": thrown with the message the user must see;
// main restores the terminal, shows the message and exits non-zero.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& message) : std::runtime_error(message) {}
  // The message on one line, each line end a blank: for a run without a
  // screen, which tells each failure on a line of its own.
  std::string OneLine() const {
    std::string line = what();
    for (char& c : line) {
      if (c == '\n') c = ' ';
    }
    return line;
  }
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_FATAL_ERROR_H_
