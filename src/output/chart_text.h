#ifndef KINSPAN_OUTPUT_CHART_TEXT_H_
#define KINSPAN_OUTPUT_CHART_TEXT_H_

#include <span>
#include <string>
#include <vector>

#include "output/chart.h"

namespace kinspan {

// The text in lines of at most `width` bytes, broken at blanks, a word
// longer than a line cut where the line ends.
std::vector<std::string> WrapText(std::string text, int width);

// What a box of `width` columns inside its border says, line by line: the
// name broken at blanks over at most three lines (the last cut at the
// width), then the years and "RIN n" on one line when they fit, else on
// two. A box of nobody (RIN 0) says nothing.
std::vector<std::string> BoxLines(const ChartPerson& person, int width);

// The charts as lines of at most 80 columns in code page 437, the boxes
// and lines in its box-drawing glyphs: each chart's title, then its pages
// ("Part n of m" above each when there are more than one), then its
// caption, title and caption broken at blanks to fit; a blank line
// between charts. No line ends, no trailing blanks.
std::vector<std::string> ChartTextLines(std::span<const Chart> charts);

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_CHART_TEXT_H_
