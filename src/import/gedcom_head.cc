/*
 * Chooses which GEDCOM lines are kept and reads the encoding facts from the first record. ReadHead
 * passes Wanted as its own filter, so a header line it looks up must be let through there first:
 * without CHAR in Wanted, charGiven would stay false.
 */
#include "import/gedcom_head.h"

#include "import/gedcom_lines.h"
#include "import/import_warnings.h"
#include "import/text_pool.h"
#include "text/ascii.h"

namespace kinspan::gedcom {

namespace {

bool IsEvent(std::string_view tag) {
  return TagIs(tag, "BIRT") || TagIs(tag, "CHR") || TagIs(tag, "BAPM") || TagIs(tag, "DEAT") ||
         TagIs(tag, "BURI");
}

}  // namespace

// Level 1 is judged by record and tag, level 2 by the parent too, and other levels are dropped. In
// an INDI, DATE under BIRT is kept but DATE under NAME is not.
bool Wanted(std::string_view record, std::string_view parent, int level, std::string_view tag) {
  if (level == 1) {
    if (TagIs(record, "HEAD")) return TagIs(tag, "CHAR") || TagIs(tag, "GEDC");
    if (TagIs(record, "FAM")) return TagIs(tag, "HUSB") || TagIs(tag, "WIFE") || TagIs(tag, "CHIL");
    if (!TagIs(record, "INDI")) return false;
    return TagIs(tag, "NAME") || TagIs(tag, "TITL") || TagIs(tag, "SEX") || TagIs(tag, "FAMC") ||
           TagIs(tag, "FAMS") || IsEvent(tag);
  }
  if (level == 2 && TagIs(record, "HEAD")) return TagIs(parent, "GEDC") && TagIs(tag, "VERS");
  if (level != 2 || !TagIs(record, "INDI")) return false;
  if (TagIs(parent, "NAME")) {
    return TagIs(tag, "NPFX") || TagIs(tag, "NSFX") || TagIs(tag, "GIVN") || TagIs(tag, "SURN");
  }
  return IsEvent(parent) && (TagIs(tag, "DATE") || TagIs(tag, "PLAC"));
}

HeadFacts ReadHead(std::string_view text) {
  HeadFacts facts;
  WarningLog ignored;  // the whole reading gives them again
  (void)ReadGedcomRecords(text, 1, ignored, Wanted, [&](const GedcomRecordView& record) {
    facts.header = TagIs(record.record().tag, "HEAD");
    // Both paths return false, so the reading stops after one record.
    if (!facts.header) return false;
    if (const GedcomNodeView* charNode = record.Child(0, "CHAR")) {
      facts.charGiven = true;
      facts.charValue = std::string(charNode->value);
      facts.charLine = charNode->line;
    }
    if (const GedcomNodeView* gedc = record.Child(0, "GEDC")) {
      // Child wants its parent's index, which is the node's distance from the start of the
      // record's nodes; the record's own line is 0.
      const auto at = static_cast<int>(gedc - record.nodes().data());
      const GedcomNodeView* version = record.Child(at, "VERS");
      // The dot matters: "7.0.14" passes, while "5.5.1" and "70" do not.
      facts.gedcom7 = version != nullptr && TidyText(version->value).starts_with("7.");
    }
    return false;
  });
  return facts;
}

}  // namespace kinspan::gedcom
