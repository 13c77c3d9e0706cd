/*
 * Turns the records of one part of the text into what the links need and what the database will
 * hold. Record is the sink's work: Kept copies the cross-reference and the pointer lines, and for
 * a person Individual reads sex, names, dates and places. Texts go through Text, which converts
 * them to CP437, and then Number, which puts them into the part's pool and gives the number the
 * record stores. Warnings from these steps collect in the part's own log. A view lasts only for
 * the call, so nothing kept may point into it.
 */
#include "import/gedcom_part.h"

#include <algorithm>
#include <optional>

#include "import/gedcom_dates.h"
#include "import/gedcom_names.h"
#include "text/ascii.h"

namespace kinspan::gedcom {

namespace {

// The same tag counts only in its own kind of record: a HUSB line in an INDI gives nothing.
std::optional<PointerTag> PointerTagOf(std::string_view tag, bool person) {
  if (person) {
    if (TagIs(tag, "FAMC")) return PointerTag::Famc;
    if (TagIs(tag, "FAMS")) return PointerTag::Fams;
    return std::nullopt;
  }
  if (TagIs(tag, "HUSB")) return PointerTag::Husb;
  if (TagIs(tag, "WIFE")) return PointerTag::Wife;
  if (TagIs(tag, "CHIL")) return PointerTag::Chil;
  return std::nullopt;
}

// A blank stands for a missing SEX line and for any other value alike.
char SexOf(const GedcomRecordView& record) {
  const GedcomNodeView* sex = record.Child(0, "SEX");
  std::string value = sex ? TidyText(sex->value) : "";
  if (value == "M" || value == "m") return 'M';
  if (value == "F" || value == "f") return 'F';
  return ' ';
}

// Bytes from 0x80 up fail whether char is signed (they are negative, below the blank) or not (they
// are above the tilde). Tabs and other control characters fail too.
bool PlainAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace

const char* TagName(PointerTag tag) {
  switch (tag) {
    case PointerTag::Famc:
      return "FAMC";
    case PointerTag::Fams:
      return "FAMS";
    case PointerTag::Husb:
      return "HUSB";
    case PointerTag::Wife:
      return "WIFE";
    case PointerTag::Chil:
      break;
  }
  // Outside the switch so that every path returns a value.
  return "CHIL";
}

// Returns true on every path, so the reading goes on even after the limit is hit and the counts
// cover the whole part.
bool PartReader::Record(const GedcomRecordView& record) {
  const std::string_view tag = record.record().tag;
  const bool person = TagIs(tag, "INDI");
  if (!person && !TagIs(tag, "FAM")) return true;
  ++(person ? counts_.people : counts_.families);
  // Counted before the test, so the record that fills the counts is itself not kept.
  if (counts_.Full()) {
    if (!dropped_) DropKept();
    return true;
  }
  if (person) {
    // people and individuals grow together: an index in one is the same person in the other, which
    // TakeSpouseSlot relies on.
    part_.people.push_back(Kept(record, true));
    part_.individuals.push_back(Individual(record));
  } else {
    part_.families.push_back(Kept(record, false));
  }
  return true;
}

// What the part kept is of no use once the reading is to fail.
void PartReader::DropKept() {
  dropped_ = true;
  part_.bytes = TextArena();
  part_.people = std::vector<KeptRecord>();
  part_.families = std::vector<KeptRecord>();
  part_.pointers = BlockList<PointerLine>();
  part_.individuals = BlockList<IndividualRecord>();
  part_.personWarnings = WarningLog();
  part_.texts = TextPool();
}

KeptRecord PartReader::Kept(const GedcomRecordView& record, bool person) {
  KeptRecord kept;
  kept.xref = part_.bytes.Keep(record.record().xref);
  kept.line = record.record().line;
  // A record's pointers are added in one go, so a start and a count are enough to find them: with
  // 7 pointers stored before it, a record with 3 gets 7 and 3.
  kept.firstPointer = static_cast<std::uint32_t>(part_.pointers.size());
  for (const GedcomNodeView& node : record.nodes()) {
    // Node 0 is the record's own line, so this keeps its direct children; the same tag deeper
    // down, say under an event, is no link.
    if (node.parent != 0) continue;
    std::optional<PointerTag> tag = PointerTagOf(node.tag, person);
    if (!tag) continue;
    part_.pointers.push_back({part_.bytes.Keep(node.value), node.line, 0, *tag});
  }
  kept.pointers = static_cast<std::uint32_t>(part_.pointers.size()) - kept.firstPointer;
  return kept;
}

IndividualRecord PartReader::Individual(const GedcomRecordView& record) {
  IndividualRecord individual;
  // Must come before ReadTitle, which looks at whether the NAME already gave a title.
  ReadName(record, individual);
  ReadTitle(record, individual);
  individual.sex = SexOf(record);
  ReadEvent(record, record.Child(0, "BIRT"), individual.birthDate, individual.birthPlace);
  // BAPM is read only when there is no CHR line at all; a CHR without date or place still hides
  // it.
  const GedcomNodeView* christening = record.Child(0, "CHR");
  ReadEvent(record, christening ? christening : record.Child(0, "BAPM"), individual.christeningDate,
            individual.christeningPlace);
  ReadEvent(record, record.Child(0, "DEAT"), individual.deathDate, individual.deathPlace);
  ReadEvent(record, record.Child(0, "BURI"), individual.burialDate, individual.burialPlace);
  return individual;
}

// The value in code page 437, with warnings for what it could not keep.
std::string PartReader::Text(std::string_view bytes, int line) {
  // Printable ASCII is itself in every character set and in CP437.
  if (PlainAscii(bytes)) return std::string(bytes);
  // Decoding goes by the file's character set. One warning covers all replaced characters of the
  // value and another all simplified ones, each with its count.
  Cp437Text text = ToCp437(Decode(bytes, charset_));
  if (text.replaced > 0) {
    part_.personWarnings.Add(WarningKind::ReplacedCharacter, line,
                             std::to_string(text.replaced) +
                                 " character(s) with no CP437 form in \"" + TidyText(text.bytes) +
                                 "\"");
  }
  if (text.simplified > 0) {
    part_.personWarnings.Add(WarningKind::SimplifiedLetter, line,
                             std::to_string(text.simplified) +
                                 " letter(s) without their accent in \"" + TidyText(text.bytes) +
                                 "\"");
  }
  return text.bytes;
}

// Text of a node's first child with the tag, or empty when there is none. The node must be an
// element of record.nodes(), since its index comes from the pointer difference.
std::string PartReader::SubText(const GedcomRecordView& record, const GedcomNodeView* node,
                                std::string_view tag) {
  const GedcomNodeView* child = record.Child(static_cast<int>(node - record.nodes().data()), tag);
  return child ? Text(child->value, child->line) : std::string();
}

std::int32_t PartReader::Number(std::string_view text, int line) {
  return part_.texts.Add(text, line, part_.personWarnings);
}

void PartReader::ReadName(const GedcomRecordView& record, IndividualRecord& individual) {
  const GedcomNodeView* name = record.Child(0, "NAME");
  if (!name) return;
  std::string value = Text(name->value, name->line);
  // The sub-tags are read (and their characters warned about) only
  // where the NAME itself leaves them to say something.
  std::size_t slash = value.find('/');
  // Searching on from npos would wrap round to the start, so without a first slash there is no
  // second either.
  std::size_t close = slash == std::string::npos ? slash : value.find('/', slash + 1);
  // "Henry /Tudor/ VII" has text after the surname, so NPFX and NSFX are not read; "Henry /Tudor/"
  // leaves them to give the title.
  bool suffix = close != std::string::npos && !TidyText(value.substr(close + 1)).empty();
  std::string prefixText, suffixText, givenText, surnameText;
  if (!suffix) {
    prefixText = SubText(record, name, "NPFX");
    suffixText = SubText(record, name, "NSFX");
  }
  if (slash == std::string::npos) {
    givenText = SubText(record, name, "GIVN");
    surnameText = SubText(record, name, "SURN");
  }
  // The fields are views of the local strings, which outlive the call; the parts that come back
  // own their text.
  NameParts parts = ParseGedcomName({value, prefixText, suffixText, givenText, surnameText});
  individual.surname = Number(parts.surname, name->line);
  individual.given1 = Number(parts.given[0], name->line);
  individual.given2 = Number(parts.given[1], name->line);
  individual.given3 = Number(parts.given[2], name->line);
  individual.title = Number(parts.title, name->line);
}

// The individual's own TITL ("Queen of England") where the NAME gives no
// title: the first one, cut to a name node's length like any text.
void PartReader::ReadTitle(const GedcomRecordView& record, IndividualRecord& individual) {
  const GedcomNodeView* title = record.Child(0, "TITL");
  // A title of 0 means that the NAME gave none.
  if (!title || individual.title != 0) return;
  individual.title = Number(Text(title->value, title->line), title->line);
}

// Fills the date and place from the event's lines; whatever is missing leaves the caller's fields
// as they were, and so does a date that cannot be read. A blank DATE line is passed over without a
// warning.
void PartReader::ReadEvent(const GedcomRecordView& record, const GedcomNodeView* event,
                           StoredDate& into, PlaceNames& place) {
  if (!event) return;
  const int at = static_cast<int>(event - record.nodes().data());
  if (const GedcomNodeView* date = record.Child(at, "DATE");
      date && !TidyText(date->value).empty()) {
    // The date is parsed from the bytes as written, without going through Text.
    if (std::optional<DateParts> parsed = ParseGedcomDate(date->value)) {
      into = PackDate(*parsed);
    } else {
      part_.personWarnings.Add(WarningKind::UnreadableDate, date->line,
                               "unreadable date \"" + TidyText(date->value) + "\" left out");
    }
  }
  if (const GedcomNodeView* plac = record.Child(at, "PLAC")) {
    PlaceLevels levels = SplitPlace(Text(plac->value, plac->line));
    for (std::size_t level = 0; level < 4; ++level) {
      // Every level is numbered, empty ones too.
      place[level] = Number(levels[level], plac->line);
    }
  }
}

}  // namespace kinspan::gedcom
