#include "import/gedcom_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "host/ordered_jobs.h"
#include "import/gedcom_dates.h"
#include "import/gedcom_lines.h"
#include "import/gedcom_names.h"
#include "import/text_pool.h"
#include "import/xref_index.h"
#include "text/ascii.h"
#include "text/numbers.h"

namespace kinspan {

namespace {

// The first bytes of a file, enough to tell UTF-16 and a byte order mark.
constexpr std::size_t kHeadBytes = 4;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsEvent(std::string_view tag) {
  return TagIs(tag, "BIRT") || TagIs(tag, "CHR") || TagIs(tag, "BAPM") || TagIs(tag, "DEAT") ||
         TagIs(tag, "BURI");
}

// The lines the import reads; everything else of a record is dropped as
// it is read.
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

// "@I12@" -> "I12"; nothing for a value that is not a pointer.
std::optional<std::string_view> PointerTarget(std::string_view value) {
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  if (value.size() < 3 || value.front() != '@' || value.back() != '@') return std::nullopt;
  return value.substr(1, value.size() - 2);
}

// The number of an "I<number>" cross-reference, when it is one up to
// `highest`; else 0.
std::int32_t XrefNumber(std::string_view xref, std::int64_t highest) {
  if (xref.empty() || (xref[0] != 'I' && xref[0] != 'i')) return 0;
  std::optional<std::uint64_t> number =
      ParseStrictUnsigned(xref.substr(1), xref.size(), static_cast<std::uint64_t>(highest));
  return number ? static_cast<std::int32_t>(*number) : 0;
}

// What the header says about the file's encoding.
struct HeadFacts {
  bool header = false;  // the file's first record is HEAD
  bool charGiven = false;
  std::string charValue;
  int charLine = 0;
  bool gedcom7 = false;  // 2 VERS 7.0, 7.0.14, ...
};

HeadFacts ReadHead(std::string_view text) {
  HeadFacts facts;
  WarningLog ignored;  // the whole reading gives them again
  (void)ReadGedcomRecords(text, 1, ignored, Wanted, [&](const GedcomRecordView& record) {
    facts.header = TagIs(record.record().tag, "HEAD");
    if (!facts.header) return false;
    if (const GedcomNodeView* charNode = record.Child(0, "CHAR")) {
      facts.charGiven = true;
      facts.charValue = std::string(charNode->value);
      facts.charLine = charNode->line;
    }
    if (const GedcomNodeView* gedc = record.Child(0, "GEDC")) {
      const auto at = static_cast<int>(gedc - record.nodes().data());
      const GedcomNodeView* version = record.Child(at, "VERS");
      facts.gedcom7 = version != nullptr && TidyText(version->value).starts_with("7.");
    }
    return false;
  });
  return facts;
}

enum class PointerTag : std::uint8_t { Famc, Fams, Husb, Wife, Chil };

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
  return "CHIL";
}

// A FAMC, FAMS, HUSB, WIFE or CHIL line, its value kept in its part.
struct PointerLine {
  std::uint32_t value = 0;  // in Part::bytes
  std::uint32_t length = 0;
  int line = 0;
  PointerTag tag = PointerTag::Famc;
  std::int32_t target = 0;  // once resolved: a RIN or marriage number, 0 none, -1 not found
};

// An INDI or FAM record as the links need it.
struct KeptRecord {
  std::uint32_t xref = 0;  // in Part::bytes
  std::uint32_t xrefLength = 0;
  int line = 0;
  std::uint32_t firstPointer = 0;  // in Part::pointers
  std::uint32_t pointers = 0;
  std::uint32_t part = 0;
  std::uint32_t index = 0;  // in the part's list
};

// Surname, three given names, title, then the four places of each event.
constexpr std::size_t kNameFields = 5;
constexpr std::size_t kTextFields = kNameFields + 4 * 4;

// What an individual's record says, its texts numbered in its part.
struct PersonFields {
  std::array<std::int32_t, kTextFields> texts{};
  std::array<StoredDate, 4> dates{};  // birth, christening, death, burial
  char sex = ' ';
};

// A piece of the file read on its own, from one record's start to
// another's.
struct Part {
  std::string_view text;
  int firstLine = 1;
  WarningLog lineWarnings;
  std::string error;  // an overlong line ended the part
  std::string bytes;  // cross-references and pointer values
  std::vector<KeptRecord> people;
  std::vector<KeptRecord> families;
  std::vector<PointerLine> pointers;
  std::vector<PersonFields> fields;  // [i] of people[i]
  WarningLog personWarnings;
  TextPool texts;

  std::string_view Bytes(std::uint32_t at, std::uint32_t length) const {
    return std::string_view(bytes).substr(at, length);
  }
};

std::uint32_t Keep(std::string& bytes, std::string_view text) {
  const auto at = static_cast<std::uint32_t>(bytes.size());
  bytes.append(text);
  return at;
}

// Reads the INDI and FAM records of one part: their links as pointer
// lines, an individual's texts and dates as its fields.
class PartReader {
 public:
  PartReader(Part& part, Charset charset) : part_(part), charset_(charset) {}

  bool Record(const GedcomRecordView& record) {
    const std::string_view tag = record.record().tag;
    if (TagIs(tag, "INDI")) {
      part_.people.push_back(Kept(record, true));
      part_.fields.push_back(Fields(record));
    } else if (TagIs(tag, "FAM")) {
      part_.families.push_back(Kept(record, false));
    }
    return true;
  }

 private:
  KeptRecord Kept(const GedcomRecordView& record, bool person) {
    KeptRecord kept;
    kept.xref = Keep(part_.bytes, record.record().xref);
    kept.xrefLength = static_cast<std::uint32_t>(record.record().xref.size());
    kept.line = record.record().line;
    kept.firstPointer = static_cast<std::uint32_t>(part_.pointers.size());
    for (const GedcomNodeView& node : record.nodes()) {
      if (node.parent != 0) continue;
      std::optional<PointerTag> tag = PointerTagOf(node.tag, person);
      if (!tag) continue;
      part_.pointers.push_back({Keep(part_.bytes, node.value),
                                static_cast<std::uint32_t>(node.value.size()), node.line, *tag,
                                0});
    }
    kept.pointers = static_cast<std::uint32_t>(part_.pointers.size()) - kept.firstPointer;
    return kept;
  }

  static std::optional<PointerTag> PointerTagOf(std::string_view tag, bool person) {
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

  PersonFields Fields(const GedcomRecordView& record) {
    PersonFields fields;
    ReadName(record, fields);
    ReadTitle(record, fields);
    fields.sex = SexOf(record);
    ReadEvent(record, record.Child(0, "BIRT"), 0, fields);
    const GedcomNodeView* christening = record.Child(0, "CHR");
    ReadEvent(record, christening ? christening : record.Child(0, "BAPM"), 1, fields);
    ReadEvent(record, record.Child(0, "DEAT"), 2, fields);
    ReadEvent(record, record.Child(0, "BURI"), 3, fields);
    return fields;
  }

  static char SexOf(const GedcomRecordView& record) {
    const GedcomNodeView* sex = record.Child(0, "SEX");
    std::string value = sex ? TidyText(sex->value) : "";
    if (value == "M" || value == "m") return 'M';
    if (value == "F" || value == "f") return 'F';
    return ' ';
  }

  static bool PlainAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= ' ' && c <= '~'; });
  }

  // The value in code page 437, with warnings for what it could not keep.
  std::string Text(std::string_view bytes, int line) {
    // Printable ASCII is itself in every character set and in CP437.
    if (PlainAscii(bytes)) return std::string(bytes);
    Cp437Text text = ToCp437(Decode(bytes, charset_));
    if (text.replaced > 0) {
      part_.personWarnings.Add(WarningKind::ReplacedCharacter, line,
                               std::to_string(text.replaced) +
                                   " character(s) with no CP437 form in \"" +
                                   TidyText(text.bytes) + "\"");
    }
    if (text.simplified > 0) {
      part_.personWarnings.Add(WarningKind::SimplifiedLetter, line,
                               std::to_string(text.simplified) +
                                   " letter(s) without their accent in \"" +
                                   TidyText(text.bytes) + "\"");
    }
    return text.bytes;
  }

  std::string SubText(const GedcomRecordView& record, const GedcomNodeView* node,
                      std::string_view tag) {
    const GedcomNodeView* child = record.Child(static_cast<int>(node - record.nodes().data()), tag);
    return child ? Text(child->value, child->line) : std::string();
  }

  std::int32_t Number(std::string_view text, int line) {
    return part_.texts.Add(text, line, part_.personWarnings);
  }

  void ReadName(const GedcomRecordView& record, PersonFields& fields) {
    const GedcomNodeView* name = record.Child(0, "NAME");
    if (!name) return;
    std::string value = Text(name->value, name->line);
    // The sub-tags are read (and their characters warned about) only
    // where the NAME itself leaves them to say something.
    std::size_t slash = value.find('/');
    std::size_t close = slash == std::string::npos ? slash : value.find('/', slash + 1);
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
    NameParts parts = ParseGedcomName({value, prefixText, suffixText, givenText, surnameText});
    fields.texts[0] = Number(parts.surname, name->line);
    for (std::size_t i = 0; i < 3; ++i) fields.texts[1 + i] = Number(parts.given[i], name->line);
    fields.texts[4] = Number(parts.title, name->line);
  }

  // The individual's own TITL ("Queen of England") where the NAME gives no
  // title: the first one, cut to a name node's length like any text.
  void ReadTitle(const GedcomRecordView& record, PersonFields& fields) {
    const GedcomNodeView* title = record.Child(0, "TITL");
    if (!title || fields.texts[4] != 0) return;
    fields.texts[4] = Number(Text(title->value, title->line), title->line);
  }

  void ReadEvent(const GedcomRecordView& record, const GedcomNodeView* event, std::size_t which,
                 PersonFields& fields) {
    if (!event) return;
    const int at = static_cast<int>(event - record.nodes().data());
    if (const GedcomNodeView* date = record.Child(at, "DATE");
        date && !TidyText(date->value).empty()) {
      if (std::optional<DateParts> parsed = ParseGedcomDate(date->value)) {
        fields.dates[which] = PackDate(*parsed);
      } else {
        part_.personWarnings.Add(WarningKind::UnreadableDate, date->line,
                                 "unreadable date \"" + TidyText(date->value) + "\" left out");
      }
    }
    if (const GedcomNodeView* place = record.Child(at, "PLAC")) {
      PlaceLevels levels = SplitPlace(Text(place->value, place->line));
      for (std::size_t level = 0; level < 4; ++level) {
        fields.texts[kNameFields + 4 * which + level] = Number(levels[level], place->line);
      }
    }
  }

  Part& part_;
  Charset charset_;
};

// A FAM record's links as the reading decides them.
struct FamilyLinks {
  std::int32_t husband = 0;
  std::int32_t wife = 0;
  std::vector<std::pair<std::int32_t, int>> children;  // RIN, and the line that made it a child
};

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

class Reading {
 public:
  Reading(GedcomImport& out, const GedcomReadOptions& options)
      : out_(out), warnings_(out.warnings), options_(options) {}

  void Run(std::string_view text, bool unicode) {
    if (text.starts_with(kUtf8Bom)) {
      text.remove_prefix(kUtf8Bom.size());
      unicode = true;
    }
    SplitIntoParts(text);
    const HeadFacts head = ReadHead(text);
    WarningLog charsetWarnings;
    out_.charset = ChooseCharset(head, unicode, charsetWarnings);
    ForEachPart([&](Part& part) {
      PartReader reader(part, out_.charset);
      part.error = ReadGedcomRecords(part.text, part.firstLine, part.lineWarnings, Wanted,
                                     [&](const GedcomRecordView& r) { return reader.Record(r); });
    });
    for (Part& part : parts_) {
      warnings_.Append(std::move(part.lineWarnings));
      if (!part.error.empty()) return Fail(part.error);
    }
    warnings_.Append(std::move(charsetWarnings));
    GatherRecords();
    if (!head.header && people_.empty() && families_.empty()) {
      return Fail("not a GEDCOM file: no HEAD, INDI or FAM records");
    }
    if (people_.size() > static_cast<std::size_t>(options_.maxRecords)) {
      out_.beyondLimits = true;
      return Fail(std::to_string(people_.size()) + " individuals; a database holds at most " +
                  std::to_string(options_.maxRecords));
    }
    if (families_.size() > static_cast<std::size_t>(options_.maxRecords)) {
      out_.beyondLimits = true;
      return Fail(std::to_string(families_.size()) + " families; a database holds at most " +
                  std::to_string(options_.maxRecords));
    }
    AssignRins();
    ResolvePointers();
    ReadFamilies();
    ReadPeopleLinks();
    for (Part& part : parts_) warnings_.Append(std::move(part.personWarnings));
    LinkChildren(ChildrenInLinkOrder());
    LinkMarriages();
    if (!NumberTexts()) return;
    FillPeople();
    out_.status = Status::Ok();
  }

 private:
  void Fail(std::string error) {
    out_.status = Status::Failure(std::move(error));
    out_.records = {};
  }

  int Threads() const {
    if (options_.threads > 0) return options_.threads;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 16U));
  }

  // Parts begin where records do, so each reads as the whole file would
  // reach it; each knows the number of its first line.
  void SplitIntoParts(std::string_view text) {
    const std::size_t wanted = std::clamp<std::size_t>(
        text.size() / std::max<std::size_t>(options_.partBytes, 1), 1,
        static_cast<std::size_t>(Threads()) * 4);
    const std::size_t step = text.size() / wanted + 1;
    std::vector<std::size_t> starts{0};
    for (std::size_t k = 1; k < wanted; ++k) {
      const std::size_t start = NextRecordStart(text, std::max(k * step, starts.back() + 1));
      if (start >= text.size()) break;
      starts.push_back(start);
    }
    parts_.resize(starts.size());
    for (std::size_t k = 0; k < starts.size(); ++k) {
      const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
      parts_[k].text = text.substr(starts[k], end - starts[k]);
    }
    std::vector<int> lines(parts_.size(), 0);
    ForEachPart([&](Part& part) { lines[&part - parts_.data()] = CountLineEnds(part.text); });
    for (std::size_t k = 1; k < parts_.size(); ++k) {
      parts_[k].firstLine = parts_[k - 1].firstLine + lines[k - 1];
    }
  }

  // CR, LF and CR LF each end one line.
  static int CountLineEnds(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++count;
      } else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
        ++count;
      }
    }
    return count;
  }

  template <typename Job>
  void ForEachPart(Job job) {
    if (parts_.size() == 1) return job(parts_[0]);
    RunOrderedJobs(
        parts_.size(), std::min(Threads(), static_cast<int>(parts_.size())), parts_.size(),
        [&](int, std::size_t index) { job(parts_[index]); }, [](std::size_t) { return true; });
  }

  bool LooksLikeUtf8() {
    std::vector<char> looks(parts_.size(), 0);
    std::vector<char> valid(parts_.size(), 0);
    ForEachPart([&](Part& part) {
      Utf8Check check;
      check.Feed(part.text);
      const std::size_t k = &part - parts_.data();
      looks[k] = check.LooksLikeUtf8();
      valid[k] = check.Valid();
    });
    // Valid everywhere, and beyond ASCII somewhere.
    return std::all_of(valid.begin(), valid.end(), [](char v) { return v != 0; }) &&
           std::any_of(looks.begin(), looks.end(), [](char v) { return v != 0; });
  }

  Charset ChooseCharset(const HeadFacts& head, bool unicode, WarningLog& warnings) {
    if (unicode) return Charset::Utf8;
    std::optional<Charset> named;
    if (head.charGiven) {
      named = CharsetNamed(TidyText(head.charValue));
    } else if (head.gedcom7) {
      named = Charset::Utf8;  // the only encoding that version allows
    }
    if (!named) {
      const bool utf8 = LooksLikeUtf8();
      warnings.Add(WarningKind::CharacterSet, head.charGiven ? head.charLine : 0,
                   (head.charGiven ? "unknown character set \"" + head.charValue + "\""
                                   : std::string("no CHAR")) +
                       "; read as " + (utf8 ? "UTF-8" : "ANSI"));
      return utf8 ? Charset::Utf8 : Charset::Ansi;
    }
    if (*named != Charset::Utf8 && LooksLikeUtf8()) {
      warnings.Add(WarningKind::CharacterSet, head.charLine,
                   "CHAR " + TidyText(head.charValue) + " but the file is UTF-8; read as UTF-8");
      return Charset::Utf8;
    }
    return *named;
  }

  // Every part's people and families in file order.
  void GatherRecords() {
    std::size_t people = 0, families = 0;
    for (const Part& part : parts_) {
      people += part.people.size();
      families += part.families.size();
    }
    people_.reserve(people);
    families_.reserve(families);
    for (std::size_t k = 0; k < parts_.size(); ++k) {
      for (auto [from, to] : {std::pair(&parts_[k].people, &people_),
                              std::pair(&parts_[k].families, &families_)}) {
        for (std::size_t i = 0; i < from->size(); ++i) {
          KeptRecord record = (*from)[i];
          record.part = static_cast<std::uint32_t>(k);
          record.index = static_cast<std::uint32_t>(i);
          to->push_back(record);
        }
        *from = {};
      }
    }
  }

  std::string_view Xref(const KeptRecord& record) const {
    return parts_[record.part].Bytes(record.xref, record.xrefLength);
  }
  std::string Named(const KeptRecord& record) const {
    return "@" + std::string(Xref(record)) + "@";
  }
  const PersonFields& FieldsOf(const KeptRecord& record) const {
    return parts_[record.part].fields[record.index];
  }
  const PointerLine* Pointers(const KeptRecord& record) const {
    return parts_[record.part].pointers.data() + record.firstPointer;
  }
  std::string_view Value(const KeptRecord& record, const PointerLine& pointer) const {
    return parts_[record.part].Bytes(pointer.value, pointer.length);
  }
  std::size_t IndexOf(std::int32_t rin) const {
    return static_cast<std::size_t>(indexOfRin_[static_cast<std::size_t>(rin)]);
  }

  // The @I<n>@ numbers when every INDI has one, all different, and the
  // highest is in reach; else the order of the file.
  void AssignRins() {
    const auto count = static_cast<std::int64_t>(people_.size());
    const std::int64_t highest =
        count <= kMaxRecordNumber ? kMaxRecordNumber
                                  : std::min<std::int64_t>(2 * count, options_.maxRecords);
    rins_.assign(people_.size(), 0);
    bool numbered = !people_.empty();
    std::vector<bool> taken;
    if (numbered) taken.assign(static_cast<std::size_t>(highest) + 1, false);
    for (std::size_t i = 0; i < people_.size() && numbered; ++i) {
      const std::int32_t number = XrefNumber(Xref(people_[i]), highest);
      numbered = number != 0 && !taken[static_cast<std::size_t>(number)];
      if (numbered) taken[static_cast<std::size_t>(number)] = true;
      rins_[i] = number;
    }
    out_.rinsFromXrefs = numbered;
    std::int32_t most = 0;
    for (std::size_t i = 0; i < people_.size(); ++i) {
      if (!numbered) rins_[i] = static_cast<std::int32_t>(i) + 1;
      most = std::max(most, rins_[i]);
    }
    GedcomRecords& records = out_.records;
    records.individuals.assign(static_cast<std::size_t>(most) + 1, IndividualRecord{});
    for (std::size_t rin = 1; rin < records.individuals.size(); ++rin) {
      records.individuals[rin].sex = 'D';
    }
    records.individualCount = static_cast<std::int32_t>(people_.size());
    indexOfRin_.assign(static_cast<std::size_t>(most) + 1, -1);
    rinOf_.Reserve(people_.size());
    for (std::size_t i = 0; i < people_.size(); ++i) {
      indexOfRin_[static_cast<std::size_t>(rins_[i])] = static_cast<std::int32_t>(i);
      records.individuals[static_cast<std::size_t>(rins_[i])].sex = ' ';
      const std::string_view xref = Xref(people_[i]);
      if (xref.empty()) continue;
      if (!rinOf_.Add(xref, rins_[i])) {
        warnings_.Add(WarningKind::DuplicateRecord, people_[i].line,
                      "a second INDI " + Named(people_[i]) + "; pointers go to the first");
      }
    }
    familyOf_.Reserve(families_.size());
    for (std::size_t i = 0; i < families_.size(); ++i) {
      const std::string_view xref = Xref(families_[i]);
      if (xref.empty()) continue;
      if (!familyOf_.Add(xref, static_cast<std::int32_t>(i) + 1)) {
        warnings_.Add(WarningKind::DuplicateRecord, families_[i].line,
                      "a second FAM " + Named(families_[i]) + "; pointers go to the first");
      }
    }
    records.marriages.assign(families_.size() + 1, MarriageRecord{});
  }

  // Every pointer's record, looked up on the parts' threads.
  void ResolvePointers() {
    ForEachPart([&](Part& part) {
      for (PointerLine& pointer : part.pointers) {
        const bool toFamily = pointer.tag == PointerTag::Famc || pointer.tag == PointerTag::Fams;
        pointer.target = -1;
        if (std::optional<std::string_view> target =
                PointerTarget(part.Bytes(pointer.value, pointer.length))) {
          pointer.target = (toFamily ? familyOf_ : rinOf_).Find(*target);
          // GEDCOM 7's null pointer: a link known not to be there.
          if (pointer.target < 0 && *target == "VOID") pointer.target = 0;
        }
      }
    });
  }

  // The pointer's record, 0 with a warning when it names none.
  std::int32_t Resolved(const KeptRecord& record, const PointerLine& pointer) {
    if (pointer.target >= 0) return pointer.target;
    const bool toFamily = pointer.tag == PointerTag::Famc || pointer.tag == PointerTag::Fams;
    warnings_.Add(WarningKind::MissingRecord, pointer.line,
                  std::string(TagName(pointer.tag)) + " " + TidyText(Value(record, pointer)) +
                      ": no such " + (toFamily ? "FAM" : "INDI"));
    return 0;
  }

  void ReadFamilies() {
    family_.resize(families_.size());
    for (std::size_t f = 0; f < families_.size(); ++f) {
      const KeptRecord& record = families_[f];
      FamilyLinks& family = family_[f];
      const PointerLine* pointers = Pointers(record);
      for (std::uint32_t p = 0; p < record.pointers; ++p) {
        const PointerLine& pointer = pointers[p];
        const std::int32_t rin = Resolved(record, pointer);
        if (rin == 0) continue;
        if (pointer.tag == PointerTag::Chil) {
          const bool listed = std::any_of(family.children.begin(), family.children.end(),
                                          [&](const auto& child) { return child.first == rin; });
          if (!listed) family.children.emplace_back(rin, pointer.line);
          continue;
        }
        const bool husband = pointer.tag == PointerTag::Husb;
        std::int32_t& slot = husband ? family.husband : family.wife;
        const std::int32_t other = husband ? family.wife : family.husband;
        if (slot != 0 || other == rin) {
          warnings_.Add(WarningKind::ExtraLink, pointer.line,
                        std::string("a second ") + TagName(pointer.tag) + " in " + Named(record) +
                            " left out");
        } else {
          slot = rin;
        }
      }
    }
  }

  void ReadPeopleLinks() {
    firstChildOf_.assign(people_.size(), 0);
    spouseStart_.assign(people_.size() + 1, 0);
    std::vector<std::int32_t> childOf;
    std::vector<std::int32_t> spouseIn;
    for (std::size_t i = 0; i < people_.size(); ++i) {
      const KeptRecord& person = people_[i];
      const std::int32_t rin = rins_[i];
      childOf.clear();
      spouseIn.clear();
      const PointerLine* pointers = Pointers(person);
      for (std::uint32_t p = 0; p < person.pointers; ++p) {
        const PointerLine& pointer = pointers[p];
        const bool famc = pointer.tag == PointerTag::Famc;
        const std::int32_t number = Resolved(person, pointer);
        if (number == 0) continue;
        FamilyLinks& family = family_[static_cast<std::size_t>(number) - 1];
        std::vector<std::int32_t>& list = famc ? childOf : spouseIn;
        if (Contains(list, number)) continue;
        if (famc) {
          const bool listed = std::any_of(family.children.begin(), family.children.end(),
                                          [&](const auto& child) { return child.first == rin; });
          if (!listed) {
            warnings_.Add(WarningKind::InconsistentLink, pointer.line,
                          Named(families_[static_cast<std::size_t>(number) - 1]) +
                              " does not list " + Named(person) + " as a child; added at the end");
            family.children.emplace_back(rin, pointer.line);
          }
        } else if (family.husband != rin && family.wife != rin &&
                   !TakeSpouseSlot(number, i, pointer)) {
          continue;
        }
        list.push_back(number);
      }
      if (!childOf.empty()) firstChildOf_[i] = childOf.front();
      spouses_.insert(spouses_.end(), spouseIn.begin(), spouseIn.end());
      spouseStart_[i + 1] = static_cast<std::uint32_t>(spouses_.size());
    }
  }

  // A FAMS that its family does not answer: the person takes the free
  // place of the family, the husband's for a man.
  bool TakeSpouseSlot(std::int32_t number, std::size_t index, const PointerLine& pointer) {
    FamilyLinks& family = family_[static_cast<std::size_t>(number) - 1];
    const char sex = FieldsOf(people_[index]).sex;
    std::int32_t* slot = nullptr;
    if (family.husband == 0 && (sex != 'F' || family.wife != 0)) slot = &family.husband;
    if (!slot && family.wife == 0) slot = &family.wife;
    const std::string who = Named(people_[index]);
    const std::string where = Named(families_[static_cast<std::size_t>(number) - 1]);
    if (!slot) {
      warnings_.Add(WarningKind::ExtraLink, pointer.line,
                    where + " has a husband and a wife already; " + who + " left out of it");
      return false;
    }
    warnings_.Add(WarningKind::InconsistentLink, pointer.line,
                  where + " does not list " + who + " as a spouse; added");
    *slot = rins_[index];
    return true;
  }

  // A child's one nextSibling can serve one chain only: the family of the
  // first FAMC (or, with none, the first family naming the child) keeps
  // the child. The chain runs from the last child back to the first.
  std::vector<std::vector<std::int32_t>> ChildrenInLinkOrder() {
    std::vector<std::int32_t> parentsOf(indexOfRin_.size(), 0);  // [rin]
    for (std::size_t f = 0; f < family_.size(); ++f) {
      for (const auto& [rin, line] : family_[f].children) {
        std::int32_t& parents = parentsOf[static_cast<std::size_t>(rin)];
        if (parents == 0) {
          const std::int32_t first = firstChildOf_[IndexOf(rin)];
          parents = first != 0 ? first : static_cast<std::int32_t>(f) + 1;
        }
      }
    }
    std::vector<std::vector<std::int32_t>> children(family_.size());
    for (std::size_t f = 0; f < family_.size(); ++f) {
      const auto number = static_cast<std::int32_t>(f) + 1;
      std::vector<std::int32_t>& kept = children[f];
      for (const auto& [rin, line] : family_[f].children) {
        const std::int32_t parents = parentsOf[static_cast<std::size_t>(rin)];
        if (parents != number) {
          warnings_.Add(WarningKind::ExtraLink, line,
                        Named(people_[IndexOf(rin)]) + " is a child of " +
                            Named(families_[static_cast<std::size_t>(parents) - 1]) +
                            " first; left out of " + Named(families_[f]));
          continue;
        }
        kept.push_back(rin);
      }
      std::reverse(kept.begin(), kept.end());
      family_[f].children = {};
    }
    return children;
  }

  // Each marriage's firstChild and, child to child, nextSibling; each
  // child's parentsMarriage.
  void LinkChildren(const std::vector<std::vector<std::int32_t>>& children) {
    GedcomRecords& records = out_.records;
    for (std::size_t m = 0; m < children.size(); ++m) {
      const std::vector<std::int32_t>& list = children[m];
      records.marriages[m + 1].firstChild = list.empty() ? 0 : list.front();
      for (std::size_t c = 0; c < list.size(); ++c) {
        IndividualRecord& child = records.individuals[static_cast<std::size_t>(list[c])];
        child.parentsMarriage = static_cast<std::int32_t>(m) + 1;
        child.nextSibling = c + 1 < list.size() ? list[c + 1] : 0;
      }
    }
  }

  // Each person's marriages in FAMS order, then any family naming them
  // that their FAMS lines left out, chained through the person's side of
  // each.
  void LinkMarriages() {
    GedcomRecords& records = out_.records;
    std::vector<std::pair<std::int32_t, std::int32_t>> unlisted;  // RIN, marriage
    for (std::size_t f = 0; f < family_.size(); ++f) {
      const auto number = static_cast<std::int32_t>(f) + 1;
      MarriageRecord& marriage = records.marriages[f + 1];
      marriage.husband = family_[f].husband;
      marriage.wife = family_[f].wife;
      for (std::int32_t rin : {marriage.husband, marriage.wife}) {
        if (rin == 0) continue;
        const std::size_t i = IndexOf(rin);
        const auto begin = spouses_.begin() + spouseStart_[i];
        const auto end = spouses_.begin() + spouseStart_[i + 1];
        if (std::find(begin, end, number) == end) unlisted.emplace_back(rin, number);
      }
    }
    std::stable_sort(unlisted.begin(), unlisted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto extra = unlisted.begin();
    std::vector<std::int32_t> chain;
    for (std::size_t rin = 1; rin < indexOfRin_.size(); ++rin) {
      chain.clear();
      if (indexOfRin_[rin] >= 0) {
        const std::size_t i = IndexOf(static_cast<std::int32_t>(rin));
        chain.assign(spouses_.begin() + spouseStart_[i], spouses_.begin() + spouseStart_[i + 1]);
      }
      for (; extra != unlisted.end() && static_cast<std::size_t>(extra->first) == rin; ++extra) {
        chain.push_back(extra->second);
      }
      if (chain.empty()) continue;
      records.individuals[rin].firstMarriage = chain.front();
      for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
        MarriageRecord& marriage = records.marriages[static_cast<std::size_t>(chain[k])];
        (marriage.husband == static_cast<std::int32_t>(rin) ? marriage.husbandNextMarriage
                                                            : marriage.wifeNextMarriage) =
            chain[k + 1];
      }
    }
  }

  // The name tree of every part's texts; false when it cannot be made.
  bool NumberTexts() {
    std::vector<std::string> texts;
    for (const Part& part : parts_) {
      texts.insert(texts.end(), part.texts.texts().begin(), part.texts.texts().end());
    }
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    if (texts.size() > static_cast<std::size_t>(options_.maxRecords)) {
      out_.beyondLimits = true;
      Fail(std::to_string(texts.size()) + " distinct texts; a database holds at most " +
           std::to_string(options_.maxRecords));
      return false;
    }
    if (Status status = BuildNameTree(texts, &out_.records.names); !status.ok()) {
      Fail(status.message());
      return false;
    }
    return true;
  }

  // Each individual's texts, dates and sex, on the parts' threads.
  void FillPeople() {
    std::vector<std::size_t> firstOf(parts_.size(), 0);  // index of a part's first person
    for (std::size_t k = 1; k < parts_.size(); ++k) {
      firstOf[k] = firstOf[k - 1] + parts_[k - 1].fields.size();
    }
    const NameTree& names = out_.records.names;
    ForEachPart([&](Part& part) {
      std::vector<std::int32_t> nodeOf(part.texts.size() + 1, 0);
      for (std::size_t t = 0; t < part.texts.size(); ++t) {
        nodeOf[t + 1] = names.NumberOf(part.texts.texts()[t]);
      }
      const std::size_t first = firstOf[static_cast<std::size_t>(&part - parts_.data())];
      for (std::size_t i = 0; i < part.fields.size(); ++i) {
        const PersonFields& fields = part.fields[i];
        IndividualRecord& record =
            out_.records.individuals[static_cast<std::size_t>(rins_[first + i])];
        auto node = [&](std::size_t field) {
          return nodeOf[static_cast<std::size_t>(fields.texts[field])];
        };
        record.surname = node(0);
        record.given1 = node(1);
        record.given2 = node(2);
        record.given3 = node(3);
        record.title = node(4);
        record.sex = fields.sex;
        PlaceNames* places[] = {&record.birthPlace, &record.christeningPlace, &record.deathPlace,
                                &record.burialPlace};
        StoredDate* dates[] = {&record.birthDate, &record.christeningDate, &record.deathDate,
                               &record.burialDate};
        for (std::size_t event = 0; event < 4; ++event) {
          *dates[event] = fields.dates[event];
          for (std::size_t level = 0; level < 4; ++level) {
            (*places[event])[level] = node(kNameFields + 4 * event + level);
          }
        }
      }
      part.fields = {};
    });
  }

  GedcomImport& out_;
  WarningLog& warnings_;
  const GedcomReadOptions& options_;
  std::vector<Part> parts_;
  std::vector<KeptRecord> people_;    // INDI records in file order
  std::vector<KeptRecord> families_;  // FAM records in file order: marriage n - 1
  std::vector<std::int32_t> rins_;    // RIN of people_[i]
  std::vector<std::int32_t> indexOfRin_;  // [rin]: its index in people_, -1 for none
  XrefIndex rinOf_;     // INDI xref -> RIN
  XrefIndex familyOf_;  // FAM xref -> marriage number
  std::vector<FamilyLinks> family_;        // [number - 1]
  std::vector<std::int32_t> firstChildOf_;  // [i]: the marriage of people_[i]'s first FAMC
  std::vector<std::uint32_t> spouseStart_;  // people_[i]'s FAMS marriages: spouses_[start[i], start[i + 1])
  std::vector<std::int32_t> spouses_;
};

// The file's bytes gathered as its text: UTF-16 made UTF-8. Stops asking
// for more once a line is longer than any the reading accepts.
class TextGatherer {
 public:
  Status Gather(const GedcomSource& source) {
    std::string piece;
    for (;;) {
      if (Status status = source(&piece); !status.ok()) return status;
      if (piece.empty()) break;
      if (!started_) {
        head_.append(piece);
        if (head_.size() < kHeadBytes) continue;
        Start();
      } else {
        Append(utf16_ ? utf16_->Feed(piece) : piece);
      }
      if (run_ > kMaxGedcomLineBytes + kUtf8Bom.size()) break;
    }
    if (!started_) Start();
    if (utf16_) Append(utf16_->Finish());
    return Status::Ok();
  }

  const std::string& text() const { return text_; }
  bool utf16() const { return utf16_.has_value(); }

 private:
  void Start() {
    started_ = true;
    utf16_ = Utf16Decoder::ForHead(head_);
    Append(utf16_ ? utf16_->Feed(head_) : head_);
    head_.clear();
  }

  void Append(std::string_view bytes) {
    const std::size_t end = bytes.find_last_of("\r\n");
    run_ = end == std::string_view::npos ? run_ + bytes.size() : bytes.size() - end - 1;
    text_.append(bytes);
  }

  std::string text_;
  std::string head_;
  bool started_ = false;
  std::optional<Utf16Decoder> utf16_;
  std::size_t run_ = 0;  // bytes since the last line end
};

GedcomReadOptions ImportLimits() {
  GedcomReadOptions options;
  options.maxRecords = kMaxRecordNumber;
  return options;
}

}  // namespace

GedcomImport ReadGedcom(std::string_view fileBytes, const GedcomReadOptions& options) {
  GedcomImport result;
  std::optional<std::string> utf8 = Utf16ToUtf8(fileBytes);
  Reading(result, options).Run(utf8 ? std::string_view(*utf8) : fileBytes, utf8.has_value());
  return result;
}

GedcomImport ReadGedcom(const GedcomSource& source, const GedcomReadOptions& options) {
  TextGatherer gatherer;
  if (Status status = gatherer.Gather(source); !status.ok()) {
    GedcomImport result;
    result.status = status;
    return result;
  }
  GedcomImport result;
  Reading(result, options).Run(gatherer.text(), gatherer.utf16());
  return result;
}

GedcomImport ImportGedcom(std::string_view fileBytes) {
  return ReadGedcom(fileBytes, ImportLimits());
}

GedcomImport ImportGedcom(const GedcomSource& source) { return ReadGedcom(source, ImportLimits()); }

}  // namespace kinspan
