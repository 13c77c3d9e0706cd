#ifndef KINSPAN_IMPORT_TEXT_POOL_H_
#define KINSPAN_IMPORT_TEXT_POOL_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/import_warnings.h"

namespace kinspan {

// The longest text a node of NAME2.DAT holds.
inline constexpr std::size_t kMaxTextLength = 17;

// Blanks trimmed at both ends and runs of them made one.
std::string TidyText(std::string_view text);

// The text as a name node holds it: tidied and cut to 17 bytes, with a
// warning naming `line` when it had to be cut.
std::string CutText(std::string_view text, int line, WarningLog& warnings);

// The distinct texts of the database (names, titles, places), each cut
// to what a name node holds, numbered from 1 in the order first added.
class TextPool {
 public:
  // CutText, then keeps the text and returns its number; "" stays 0 and
  // is not kept.
  std::int32_t Add(std::string_view text, int line, WarningLog& warnings);
  // The text of a number Add returned; "" for 0.
  const std::string& Text(std::int32_t number) const;

  std::size_t size() const { return texts_.size(); }
  // Text n at [n - 1].
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
  std::unordered_map<std::string, std::int32_t> numbers_;
};

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_TEXT_POOL_H_
