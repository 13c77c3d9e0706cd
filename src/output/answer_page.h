#ifndef KINSPAN_OUTPUT_ANSWER_PAGE_H_
#define KINSPAN_OUTPUT_ANSWER_PAGE_H_

#include <string>
#include <string_view>

namespace kinspan {

// One self-contained HTML page (UTF-8) for the answer lines of --relate,
// code page 437 text each ended by CR LF: each answer, the answers parted
// by an empty line, as a section headed by its first line; a path (the
// person lines under "Path:" or an "Also:" line) as a numbered list; the
// other lines as paragraphs.
std::string AnswerPage(std::string_view lines);

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_ANSWER_PAGE_H_
