#ifndef KINSPAN_IMPORT_TEXT_POOL_H_
#define KINSPAN_IMPORT_TEXT_POOL_H_

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "import/import_warnings.h"

namespace kinspan {

// The longest text a node of NAME2.DAT holds.
inline constexpr std::size_t kMaxTextLength = 17;

// Blanks trimmed at both ends and runs of them made one.
std::string TidyText(std::string_view text);

// The distinct texts of the database (names, titles, places), each cut
// to what a name node holds.
class TextPool {
 public:
  // Tidies the text, cuts it to 17 bytes (with a warning naming `line`),
  // keeps it, and returns it as it will be stored; "" stays "" and is not
  // kept.
  std::string Add(std::string_view text, int line, WarningLog& warnings);

  std::size_t size() const { return texts_.size(); }
  const std::set<std::string>& texts() const { return texts_; }

 private:
  std::set<std::string> texts_;
};

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_TEXT_POOL_H_
