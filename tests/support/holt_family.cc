/*
 * Builds the Holt family and spells out the report expected for Sam. The expected lines are fixed
 * text, not derived from the family, so a change to one needs the same change in the other.
 * HoltLines joins the report and index lines.
 */
#include "tests/support/holt_family.h"

namespace kinspan {

namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

}  // namespace

DatabaseBuilder HoltFamily() {
  DatabaseBuilder db;
  auto sam = db.Person("Sam", "Holt", 'M');    // 1
  auto abel = db.Person("Abel", "Holt", 'M');  // 2
  auto cora = db.Person("Cora", "Holt", 'F');  // 3
  auto gil = db.Person("Gil", "Holt", 'M');    // 4
  auto ida = db.Person("Ida", "Moss", 'F');    // 5
  auto ben = db.Person("Ben", "Holt", 'M');    // 6
  auto eva = db.Person("Eva", "Rush", 'F');    // 7
  // Children are named in link order: Abel is the first child of Gil and Ida, Ben the second.
  db.Marriage(abel, cora, {sam});
  db.Marriage(gil, ida, {abel, ben});
  db.Marriage(ben, eva, {cora});
  return db;
}

std::vector<std::string> HoltReportLines() {
  // These indents centre the headings in 80 columns, rounding down: "Parents" has 7 letters, and
  // (80 - 7) / 2 gives 36.
  return {
      Blanks(23) + "Relatives of Sam HOLT  03-07-1991",
      "",
      Blanks(36) + "Parents",
      "",
      "     2.  Abel HOLT",
      "     3.  Cora HOLT",
      "",
      "There are 2 Parents",
      "",
      Blanks(34) + "GrandParents",
      "",
      "     4.  Gil HOLT",
      "     5.  Ida MOSS",
      "     6.  Ben HOLT",
      "     7.  Eva RUSH",
      "",
      "There are 4 GrandParents",
      "",
      Blanks(31) + "Great GrandParents",
      "",
  };
}

std::vector<std::string> HoltIndexLines() {
  return {
      "HOLT, Abel - f", "HOLT, Ben - gf", "HOLT, Cora - m", "HOLT, Gil - gf",
      "HOLT, Sam - i",  "MOSS, Ida - gm", "RUSH, Eva - gm",
  };
}

std::vector<std::string> HoltLines() {
  std::vector<std::string> lines = HoltReportLines();
  lines.push_back("");
  lines.push_back(Blanks(34) + "Index of Names");
  lines.push_back("");
  for (const std::string& entry : HoltIndexLines()) lines.push_back(entry);
  return lines;
}

}  // namespace kinspan
