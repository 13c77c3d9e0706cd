/*
 * Runs a menu screen that edits the session's output settings in place. Each pass of the loop
 * redraws the present values from the session, shows the menu and acts on the selected item, so an
 * entry appears on the next pass. Entries go straight into the session and hold there without a
 * save; saving is a separate choice that hands over the same settings. Code and size prompts share
 * the rows from 18 down, so both entry routines blank them before returning.
 */
#include "shell/printer_settings.h"

#include <string_view>

#include "shell/configuration.h"
#include "shell/show_failure.h"
#include "shell/read_digits.h"

namespace kinspan {

namespace {

constexpr int kTop = 3;
constexpr int kLeft = 3;
constexpr int kValueColumn = 40 + kLeft;
constexpr int kEntryColumn = 20 + kLeft;
constexpr int kEntryRow = 18;

// Numbered from 1 like the window's selected item. kTopMargin to kPaperWidth must stay unbroken
// and in the order of kValueItems, since choice - kTopMargin is the index: 7 - 5 = 2 is the left
// margin.
enum PrinterItem : std::int16_t {
  kProceed = 1,
  kToggleCompressed,
  kOnCodes,
  kOffCodes,
  kTopMargin,
  kBottomMargin,
  kLeftMargin,
  kRightMargin,
  kPaperHeight,
  kPaperWidth,
  kSave,
};

constexpr const char* kCodePrompts[] = {"First printer code: ", "Second printer code: ",
                                        "Third printer code: ", "Fourth printer code: ",
                                        "Fifth printer code: "};

struct ValueItem {
  const char* prompt;
  std::int16_t PageGeometry::*field;
  const char* unit;
};

// Items 5 to 10, in menu order; also the order of the present values.
constexpr ValueItem kValueItems[] = {
    {"Number of lines for top margin: ", &PageGeometry::topMargin, "lines"},
    {"Number of lines for bottom margin: ", &PageGeometry::bottomMargin, "lines"},
    {"Number of spaces for left margin: ", &PageGeometry::leftMargin, "spaces"},
    {"Number of spaces for right margin: ", &PageGeometry::rightMargin, "spaces"},
    {"Number of lines for paper height: ", &PageGeometry::paperHeight, "lines"},
    {"Number of spaces for paper width: ", &PageGeometry::paperWidth, "spaces"},
};

void WriteAt(Console& console, int row, int column, std::string_view text) {
  console.Locate(row, column);
  console.Write(text);
}

void ShowPresentValues(Session& session) {
  Console& console = session.host.console;
  const OutputSettings& settings = session.settings;
  WriteAt(console, 3, kValueColumn, "Present values:");
  // Both texts are 14 characters long, so either one covers the other.
  WriteAt(console, 5, kValueColumn, settings.page.compressed != 0 ? "Compressed    " : "Not compressed");
  // The code text gets shorter when fewer codes are set, so the row is blanked first; five codes
  // take 20 columns.
  WriteAt(console, 6, kValueColumn, std::string(22, ' '));
  WriteAt(console, 6, kValueColumn, PresentCodes(settings.page.compressOnCodes, settings.page.compressOnCount));
  WriteAt(console, 7, kValueColumn, std::string(22, ' '));
  WriteAt(console, 7, kValueColumn,
          PresentCodes(settings.page.compressOffCodes, settings.page.compressOffCount));
  int row = 8;
  for (const ValueItem& item : kValueItems) {
    WriteAt(console, row++, kValueColumn, PresentSize(settings.page.*item.field, item.unit));
  }
}

// The count starts again at zero, so Enter at the first prompt leaves no codes. Typing 27, 15 and
// then Enter gives a count of 2; the later bytes keep their old contents but are not counted.
void EnterCodes(Session& session, std::array<std::uint8_t, 5>* codes, std::int16_t* count) {
  Console& console = session.host.console;
  *count = 0;
  console.SetCursorVisible(true);
  for (int k = 1; k <= 5; ++k) {
    std::string_view prompt = kCodePrompts[k - 1];
    std::string digits;
    for (;;) {
      WriteAt(console, kEntryRow + k - 1, kEntryColumn, prompt);
      digits = ReadDigits(console);
      // At most three digits come back, so the number is 0 to 999; 300 would not fit a byte and is
      // asked for again.
      if (digits.empty() || std::stoi(digits) <= 255) break;
      WriteAt(console, kEntryRow + k - 1, kEntryColumn + static_cast<int>(prompt.size()), "    ");
      console.Beep();
    }
    if (digits.empty()) break;
    *count = static_cast<std::int16_t>(k);
    (*codes)[k - 1] = static_cast<std::uint8_t>(std::stoi(digits));
  }
  console.Locate(kEntryRow, 1);
  for (int line = 0; line < 5; ++line) console.WriteLine(std::string(79, ' '));
}

// Enter alone keeps the present value. Three digits reach 999 at most, which fits the 16-bit
// field.
void EnterValue(Session& session, const ValueItem& item) {
  Console& console = session.host.console;
  std::string_view prompt = item.prompt;
  WriteAt(console, kEntryRow, kEntryColumn, prompt);
  std::string digits = ReadDigits(console);
  if (!digits.empty()) session.settings.page.*item.field = static_cast<std::int16_t>(std::stoi(digits));
  WriteAt(console, kEntryRow, kEntryColumn, std::string(prompt.size() + 4, ' '));
}

void Save(Session& session) {
  Status saved = SaveConfiguration(session.host.files, session.settings.databaseDir,
                                   session.settings);
  if (!saved.ok()) ShowFailure(session, saved);
}

}  // namespace

std::string PresentCodes(const std::array<std::uint8_t, 5>& codes, int count) {
  if (count <= 0) return "No printer codes    ";
  std::string text = CodesLine(codes, count);
  // Four characters a code: two codes keep 8, and a count above five is held to 20.
  return text.substr(0, 4 * std::min(count, 5));
}

std::string PresentSize(int value, const char* unit) {
  std::string digits = std::to_string(value);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
  return digits + " " + unit;
}

void RunPrinterSettings(Session& session) {
  Console& console = session.host.console;
  OutputSettings& settings = session.settings;
  SetColours(console, session.normalColours);
  console.Clear();
  for (;;) {
    SetColours(console, session.normalColours);
    // Set on each pass before the menu, so a save passes it on and the return leaves it in place.
    settings.destination = OutputDestination::Printer;
    session.window.selected = 1;
    session.window.top = kTop;
    session.window.left = kLeft;
    ShowPresentValues(session);
    console.Locate(14, kValueColumn);
    ShowWindow(console, session.window, session.printerItems, session.printerTitle,
               session.footer);
    SetColours(console, session.normalColours);
    std::int16_t choice = session.window.selected;
    if (choice == kProceed) return;
    if (choice == kToggleCompressed) {
      // Any nonzero value counts as on and turns to 0; off becomes -1.
      settings.page.compressed = settings.page.compressed == 0 ? -1 : 0;
    } else if (choice == kOnCodes) {
      EnterCodes(session, &settings.page.compressOnCodes, &settings.page.compressOnCount);
    } else if (choice == kOffCodes) {
      EnterCodes(session, &settings.page.compressOffCodes, &settings.page.compressOffCount);
    } else if (choice >= kTopMargin && choice <= kPaperWidth) {
      EnterValue(session, kValueItems[choice - kTopMargin]);
    } else {  // "S.  Save configuration", or Esc
      // Whatever no branch above takes ends here, so a new menu item needs its own branch before
      // this one.
      Save(session);
    }
  }
}

}  // namespace kinspan
