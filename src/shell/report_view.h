#ifndef KINSPAN_SHELL_REPORT_VIEW_H_
#define KINSPAN_SHELL_REPORT_VIEW_H_

#include <cstddef>
#include <string>

#include "host/console.h"
#include "host/key_codes.h"
#include "output/scroll_back.h"
#include "shell/session.h"

namespace kinspan {

// The rows of the report the view shows at once: screen rows 1 to 23.
inline constexpr int kReportViewRows = 23;
inline constexpr int kReportViewKeyRow = 25;

// PgUp, PgDn, Up, Down, Home and End: the keys that scroll the view and,
// at the end of a report, open it.
bool IsScrollKey(KeyCode key);

// The first row shown after `key`, from `top`, for `rows` rows in all:
// a page is kReportViewRows rows; the view never goes above the first row
// nor shows less than a page below the top while there are enough rows.
std::size_t ScrolledTop(std::size_t top, std::size_t rows, KeyCode key);

// The key line: how to scroll and leave, and which rows are shown.
std::string ReportViewKeyLine(std::size_t top, std::size_t rows);

struct ReportViewColours {
  ColourPair text = kNormalColours;
  ColourPair keys = kMessageColours;
};

// Shows the report's rows, from the last page, scrolled first by
// `openingKey`, until Enter or Esc; other keys do nothing. Then the screen
// is put back exactly as it was: cells, cursor and colours. False, with
// nothing drawn, when there is nothing to show or the console keeps no
// copy of its screen to put back.
bool ShowReportView(Console& console, const ScrollBack& back, KeyCode openingKey,
                    const ReportViewColours& colours = {});

}  // namespace kinspan

#endif  // KINSPAN_SHELL_REPORT_VIEW_H_
