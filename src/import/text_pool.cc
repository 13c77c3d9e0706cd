#include "import/text_pool.h"

namespace kinspan {

std::string TidyText(std::string_view text) {
  std::string tidy;
  bool blank = false;
  for (char c : text) {
    if (c == ' ') {
      blank = !tidy.empty();
      continue;
    }
    if (blank) tidy.push_back(' ');
    blank = false;
    tidy.push_back(c);
  }
  return tidy;
}

std::string TextPool::Add(std::string_view text, int line, WarningLog& warnings) {
  std::string tidy = TidyText(text);
  if (tidy.size() > kMaxTextLength) {
    warnings.Add(WarningKind::CutText, line, "\"" + tidy + "\" cut to 17 characters");
    tidy = TidyText(tidy.substr(0, kMaxTextLength));
  }
  if (!tidy.empty()) texts_.insert(tidy);
  return tidy;
}

}  // namespace kinspan
