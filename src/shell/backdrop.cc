/*
 * Paints the screen from back to front: shade first, then the title and the notice over it, so the
 * order of the steps decides what stays visible. Both texts come from tables of row, column and
 * text, and a loop over each table places its lines.
 */
#include "shell/backdrop.h"

#include <string>

namespace kinspan {

namespace {

constexpr char kShade = '\xB2';  // CP437 dark shade

struct PlacedText {
  int row;
  int column;
  const char* text;
};

// The blanks at each end overwrite shade, leaving a gap around the words.
constexpr PlacedText kTitleLines[] = {
    {6, 33, " * Kinspan * "},
    {7, 31, " *     for     * "},
    {8, 25, " Personal Ancestral File (tm) "},
    {9, 31, " * Version 1.2 * "},
};

constexpr PlacedText kTrademarkNotice[] = {
    {20, 12, "Personal Ancestral File and PAF are registered trademarks"},
    {21, 21, "of their owner. They are used here only"},
    {22, 16, "to name the files read, and imply no endorsement."},
};

}  // namespace

void ShowTitleScreen(Console& console) {
  console.SetColours(7, 0);
  const std::string shadedRow(kScreenColumns, kShade);
  for (int row = 1; row < kScreenRows; ++row) {
    console.Locate(row, 1);
    console.Write(shadedRow);
  }
  // Written without a line end: a line end on the last row would scroll.
  console.Locate(kScreenRows, 1);
  console.Write(std::string(kScreenColumns, ' '));
  console.SetShortScreenLastRow(kShortScreenRows);

  console.SetColours(14, 0);
  for (const PlacedText& line : kTitleLines) {
    console.Locate(line.row, line.column);
    // The line end moves the cursor, but each line is placed by its own Locate.
    console.WriteLine(line.text);
  }
  for (const PlacedText& line : kTrademarkNotice) {
    console.Locate(line.row, line.column);
    console.Write(line.text);
  }
  console.SetColours(7, 0);
}

}  // namespace kinspan
