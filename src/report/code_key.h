#ifndef KINSPAN_REPORT_CODE_KEY_H_
#define KINSPAN_REPORT_CODE_KEY_H_

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "output/report_events.h"
#include "report/vocabulary.h"

namespace kinspan {

// The words the HTML, the PDF and the UTF-8 text show beside a report's
// codes. A code is taken with or without its " - ".

// What an index code says in words: "2c2r" is "second cousin twice
// removed", "i" "the starting individual", "sp of 1c" "spouse of first
// cousin"; "" for a code that names no relationship.
std::string CodeWordsOf(std::string_view code);

// The relationship of a relative listed under `code` whose sex is `sex`:
// the code's words, with the relative's own sex where the code leaves it
// open ("granddaughter" for "gc").
std::string RelativeWords(std::string_view code, char sex);

// Which side of the starting individual's generation a section of removed
// cousins is on: "1 generation older", "2 generations younger"; "" for
// every other section, whose title says it.
std::string CousinSide(SectionKind kind, int generation, int depth);

// The codes of an index entry's other relationships, " (also 2c5r, 4c5r)",
// in their order.
std::vector<std::string> AlsoCodes(std::string_view also);

// The codes a report uses, each once, in the order first used, with their
// words.
class CodeKey {
 public:
  void Use(std::string_view code);
  const std::vector<CodeWords>& codes() const { return codes_; }
  void Clear();

 private:
  std::vector<CodeWords> codes_;
  std::unordered_set<std::string> seen_;
};

// `code` without its " - ", with its words.
CodeWords CodeWordsFor(std::string_view code);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_CODE_KEY_H_
