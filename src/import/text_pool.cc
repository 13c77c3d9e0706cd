/*
 * Tidies and shortens texts to what a name node holds and numbers the distinct results, so that
 * texts equal after cutting share one number.
 */
#include "import/text_pool.h"

namespace kinspan {

std::string TidyText(std::string_view text) {
  std::string tidy;
  bool blank = false;
  for (char c : text) {
    if (c == ' ') {
      // A blank is only remembered here and written before the next other character, so leading
      // and trailing ones never appear.
      blank = !tidy.empty();
      continue;
    }
    if (blank) tidy.push_back(' ');
    blank = false;
    tidy.push_back(c);
  }
  return tidy;
}

std::string CutText(std::string_view text, int line, WarningLog& warnings) {
  std::string tidy = TidyText(text);
  if (tidy.size() > kMaxTextLength) {
    warnings.Add(WarningKind::CutText, line, "\"" + tidy + "\" cut to 17 characters");
    // The cut can fall right after a blank, which must go too.
    tidy = TidyText(tidy.substr(0, kMaxTextLength));
  }
  return tidy;
}

std::int32_t TextPool::Add(std::string_view text, int line, WarningLog& warnings) {
  std::string cut = CutText(text, line, warnings);
  if (cut.empty()) return 0;
  // The number is the size before the push plus one, which keeps text n at texts_[n - 1].
  auto [at, added] = numbers_.try_emplace(std::move(cut), static_cast<std::int32_t>(size()) + 1);
  if (added) texts_.push_back(at->first);
  return at->second;
}

const std::string& TextPool::Text(std::int32_t number) const {
  static const std::string kNone;
  return number <= 0 ? kNone : texts_[static_cast<std::size_t>(number) - 1];
}

}  // namespace kinspan
