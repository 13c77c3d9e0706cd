#include "import/gedcom_import.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "import/gedcom_dates.h"
#include "import/gedcom_lines.h"
#include "import/gedcom_names.h"
#include "import/packed_records.h"
#include "import/text_pool.h"
#include "text/numbers.h"

namespace kinspan {

namespace {

// An INDI or FAM record as the import keeps it: packed, with what the
// warnings name it by.
struct KeptRecord {
  std::size_t packed = 0;  // its number in the PackedRecords
  std::string xref;
  int line = 0;
};

struct PersonLinks {
  KeptRecord record;
  std::vector<int> childOf;   // FAMC, in order
  std::vector<int> spouseIn;  // FAMS, in order
};

struct FamilyLinks {
  KeptRecord record;
  int husband = 0;
  int wife = 0;
  std::vector<int> children;    // CHIL, in order
  std::vector<int> childLines;  // the line that made each one a child
};

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// "@I12@" -> "I12"; nothing for a value that is not a pointer.
std::optional<std::string> PointerTarget(std::string_view value) {
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  if (value.size() < 3 || value.front() != '@' || value.back() != '@') return std::nullopt;
  return std::string(value.substr(1, value.size() - 2));
}

// The number of an "I<number>" cross-reference, when it is one in range.
int XrefNumber(std::string_view xref) {
  if (xref.empty() || (xref[0] != 'I' && xref[0] != 'i')) return 0;
  std::optional<std::uint64_t> number =
      ParseStrictUnsigned(xref.substr(1), xref.size(), kMaxRecordNumber);
  return number ? static_cast<int>(*number) : 0;
}

bool IsEvent(std::string_view tag) {
  return tag == "BIRT" || tag == "CHR" || tag == "BAPM" || tag == "DEAT" || tag == "BURI";
}

// The lines the import reads; everything else of a record is dropped as
// it is read.
bool Wanted(std::string_view record, std::string_view parent, int level, std::string_view tag) {
  if (level == 1) {
    if (record == "HEAD") return tag == "CHAR" || tag == "GEDC";
    if (record == "FAM") return tag == "HUSB" || tag == "WIFE" || tag == "CHIL";
    if (record != "INDI") return false;
    return tag == "NAME" || tag == "TITL" || tag == "SEX" || tag == "FAMC" || tag == "FAMS" ||
           IsEvent(tag);
  }
  if (level == 2 && record == "HEAD") return parent == "GEDC" && tag == "VERS";
  if (level != 2 || record != "INDI") return false;
  if (parent == "NAME") return tag == "NPFX" || tag == "NSFX" || tag == "GIVN" || tag == "SURN";
  return IsEvent(parent) && (tag == "DATE" || tag == "PLAC");
}

// The first bytes of a file, enough to tell UTF-16 and a byte order mark.
constexpr std::size_t kHeadBytes = 4;

class Importer {
 public:
  explicit Importer(GedcomImport& out)
      : out_(out),
        warnings_(out.warnings),
        splitter_(warnings_, [this](GedcomLine&& line) { builder_.Add(line); }),
        builder_([this](GedcomNode&& record) { Keep(std::move(record)); }, Wanted) {}

  void Run(const GedcomSource& source) {
    std::string piece;
    for (;;) {
      if (Status status = source(&piece); !status.ok()) return Fail(status.message());
      if (piece.empty()) break;
      if (!Feed(piece)) return Fail(splitter_.error());
    }
    if (!Finish()) return Fail(splitter_.error());
    out_.charset = ChooseCharset();
    bool header = firstTag_ == "HEAD";
    if (!header && people_.empty() && families_.empty()) {
      return Fail("not a GEDCOM file: no HEAD, INDI or FAM records");
    }
    if (peopleSeen_ > kMaxRecordNumber) {
      return Fail(std::to_string(peopleSeen_) + " individuals; a database holds at most " +
                  std::to_string(kMaxRecordNumber));
    }
    if (familiesSeen_ > kMaxRecordNumber) {
      return Fail(std::to_string(familiesSeen_) + " families; a database holds at most " +
                  std::to_string(kMaxRecordNumber));
    }
    AssignRins();
    ReadFamilies();
    ReadPeopleLinks();
    ReadPeople();
    FamilyLists lists{ChildrenInLinkOrder(), MarriagesInLinkOrder()};
    LinkFamilies(lists, &out_.database);
    if (static_cast<int>(texts_.size()) > kMaxRecordNumber) {
      return Fail(std::to_string(texts_.size()) + " distinct texts; a database holds at most " +
                  std::to_string(kMaxRecordNumber));
    }
    out_.database.texts.assign(texts_.texts().begin(), texts_.texts().end());
    out_.status = Status::Ok();
  }

 private:
  void Fail(std::string error) {
    out_.status = Status::Failure(std::move(error));
    out_.database = {};
  }

  // The bytes of the file, the first few held back until it is known
  // whether the file is UTF-16; false when a line is too long.
  bool Feed(std::string_view bytes) {
    if (started_) return Pass(bytes);
    head_.append(bytes);
    return head_.size() < kHeadBytes || Start();
  }

  bool Finish() {
    if (!started_ && !Start()) return false;
    if (utf16_ && !Lines(utf16_->Finish())) return false;
    if (!splitter_.Finish()) return false;
    builder_.Finish();
    return true;
  }

  bool Start() {
    started_ = true;
    utf16_ = Utf16Decoder::ForHead(head_);
    byteOrderMark_ = head_.starts_with("\xEF\xBB\xBF");
    std::string head = std::move(head_);
    head_.clear();
    return Pass(head);
  }

  bool Pass(std::string_view bytes) {
    if (!utf16_) return Lines(bytes);
    std::string text = utf16_->Feed(bytes);
    return Lines(text);
  }

  // The file as UTF-8 or as it is, on to the lines.
  bool Lines(std::string_view text) {
    utf8_.Feed(text);
    return splitter_.Feed(text);
  }

  // A record as it is read: only those the import reads are kept, and no
  // more of them than a database holds; people and families packed.
  void Keep(GedcomNode&& record) {
    if (firstTag_.empty()) firstTag_ = record.tag;
    if (record.tag == "HEAD") {
      if (firstTag_ == "HEAD" && !header_) {
        header_ = true;
        headRecord_ = std::move(record);
      }
    } else if (record.tag == "INDI") {
      if (++peopleSeen_ <= kMaxRecordNumber) people_.push_back({Pack(record), {}, {}});
    } else if (record.tag == "FAM") {
      if (++familiesSeen_ <= kMaxRecordNumber) families_.push_back({Pack(record), 0, 0, {}, {}});
    }
  }

  KeptRecord Pack(const GedcomNode& record) {
    return {records_.Add(record), record.xref, record.line};
  }
  GedcomNode Unpack(const KeptRecord& record) const { return records_.Get(record.packed); }

  Charset ChooseCharset() {
    if (utf16_ || byteOrderMark_) return Charset::Utf8;
    const GedcomNode* charNode = nullptr;
    if (header_) charNode = headRecord_.Child("CHAR");
    std::optional<Charset> named;
    if (charNode) {
      named = CharsetNamed(TidyText(charNode->value));
    } else if (IsGedcom7()) {
      named = Charset::Utf8;  // the only encoding that version allows
    }
    bool utf8 = utf8_.LooksLikeUtf8();
    if (!named) {
      Charset guess = utf8 ? Charset::Utf8 : Charset::Ansi;
      warnings_.Add(WarningKind::CharacterSet, charNode ? charNode->line : 0,
                    (charNode ? "unknown character set \"" + charNode->value + "\"" : "no CHAR") +
                        "; read as " + (utf8 ? "UTF-8" : "ANSI"));
      return guess;
    }
    if (*named != Charset::Utf8 && utf8) {
      warnings_.Add(WarningKind::CharacterSet, charNode->line,
                    "CHAR " + TidyText(charNode->value) + " but the file is UTF-8; read as UTF-8");
      return Charset::Utf8;
    }
    return *named;
  }

  // Whether the header says GEDCOM 7 (2 VERS 7.0, 7.0.14, ...).
  bool IsGedcom7() const {
    if (!header_) return false;
    const GedcomNode* gedc = headRecord_.Child("GEDC");
    const GedcomNode* version = gedc != nullptr ? gedc->Child("VERS") : nullptr;
    return version != nullptr && TidyText(version->value).starts_with("7.");
  }

  // The @I<n>@ numbers when every INDI has one, all different; else the
  // order of the file.
  void AssignRins() {
    std::vector<int> numbers;
    std::vector<bool> taken(kMaxRecordNumber + 1, false);
    bool numbered = !people_.empty();
    for (const PersonLinks& person : people_) {
      int number = XrefNumber(person.record.xref);
      if (number == 0 || taken[number]) {
        numbered = false;
        break;
      }
      taken[number] = true;
      numbers.push_back(number);
    }
    out_.rinsFromXrefs = numbered;
    int count = 0;
    rins_.resize(people_.size());
    for (std::size_t i = 0; i < people_.size(); ++i) {
      rins_[i] = numbered ? numbers[i] : static_cast<int>(i) + 1;
      count = std::max(count, rins_[i]);
    }
    out_.database.people.assign(count, ImportedPerson{});
    for (ImportedPerson& person : out_.database.people) person.deleted = true;
    out_.database.individualCount = static_cast<int>(people_.size());
    for (std::size_t i = 0; i < people_.size(); ++i) {
      out_.database.people[rins_[i] - 1].deleted = false;
      const std::string& xref = people_[i].record.xref;
      if (xref.empty()) continue;
      if (!rinOf_.emplace(xref, rins_[i]).second) {
        warnings_.Add(WarningKind::DuplicateRecord, people_[i].record.line,
                      "a second INDI @" + xref + "@; pointers go to the first");
      }
    }
    for (std::size_t i = 0; i < families_.size(); ++i) {
      const std::string& xref = families_[i].record.xref;
      if (xref.empty()) continue;
      if (!familyOf_.emplace(xref, static_cast<int>(i) + 1).second) {
        warnings_.Add(WarningKind::DuplicateRecord, families_[i].record.line,
                      "a second FAM @" + xref + "@; pointers go to the first");
      }
    }
    out_.database.marriages.assign(families_.size(), ImportedMarriage{});
  }

  int Resolve(const GedcomNode& pointer, const std::unordered_map<std::string, int>& map,
              const char* what) {
    std::optional<std::string> target = PointerTarget(pointer.value);
    if (target) {
      auto it = map.find(*target);
      if (it != map.end()) return it->second;
      // GEDCOM 7's null pointer: a link known not to be there.
      if (*target == "VOID") return 0;
    }
    warnings_.Add(WarningKind::MissingRecord, pointer.line,
                  pointer.tag + " " + TidyText(pointer.value) + ": no such " + what);
    return 0;
  }

  int PersonIndex(int rin) const { return rinToIndex_.at(rin); }

  void ReadFamilies() {
    for (std::size_t i = 0; i < people_.size(); ++i) rinToIndex_[rins_[i]] = static_cast<int>(i);
    for (FamilyLinks& family : families_) {
      const GedcomNode record = Unpack(family.record);
      for (const GedcomNode& child : record.children) {
        bool husband = child.tag == "HUSB", wife = child.tag == "WIFE";
        if (!husband && !wife && child.tag != "CHIL") continue;
        int rin = Resolve(child, rinOf_, "INDI");
        if (rin == 0) continue;
        if (husband || wife) {
          int& slot = husband ? family.husband : family.wife;
          int other = husband ? family.wife : family.husband;
          if (slot != 0 || other == rin) {
            warnings_.Add(WarningKind::ExtraLink, child.line,
                          "a second " + child.tag + " in @" + family.record.xref + "@ left out");
          } else {
            slot = rin;
          }
        } else if (!Contains(family.children, rin)) {
          family.children.push_back(rin);
          family.childLines.push_back(child.line);
        }
      }
    }
  }

  void ReadPeopleLinks() {
    for (std::size_t i = 0; i < people_.size(); ++i) {
      PersonLinks& person = people_[i];
      int rin = rins_[i];
      const GedcomNode record = Unpack(person.record);
      for (const GedcomNode& child : record.children) {
        bool famc = child.tag == "FAMC";
        if (!famc && child.tag != "FAMS") continue;
        int number = Resolve(child, familyOf_, "FAM");
        if (number == 0) continue;
        FamilyLinks& family = families_[number - 1];
        std::vector<int>& list = famc ? person.childOf : person.spouseIn;
        if (Contains(list, number)) continue;
        if (famc) {
          if (!Contains(family.children, rin)) {
            warnings_.Add(WarningKind::InconsistentLink, child.line,
                          "@" + family.record.xref + "@ does not list @" + person.record.xref +
                              "@ as a child; added at the end");
            family.children.push_back(rin);
            family.childLines.push_back(child.line);
          }
        } else if (family.husband != rin && family.wife != rin &&
                   !TakeSpouseSlot(family, i, SexOf(record), child)) {
          continue;
        }
        list.push_back(number);
      }
    }
  }

  // A FAMS that its family does not answer: the person takes the free
  // place of the family, the husband's for a man.
  bool TakeSpouseSlot(FamilyLinks& family, std::size_t index, char sex,
                      const GedcomNode& pointer) {
    int* slot = nullptr;
    if (family.husband == 0 && (sex != 'F' || family.wife != 0)) slot = &family.husband;
    if (!slot && family.wife == 0) slot = &family.wife;
    std::string who = "@" + people_[index].record.xref + "@";
    std::string where = "@" + family.record.xref + "@";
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

  static char SexOf(const GedcomNode& person) {
    const GedcomNode* sex = person.Child("SEX");
    std::string value = sex ? TidyText(sex->value) : "";
    if (value == "M" || value == "m") return 'M';
    if (value == "F" || value == "f") return 'F';
    return ' ';
  }

  std::string Text(const GedcomNode& node) { return Text(node.value, node.line); }

  std::string Text(std::string_view bytes, int line) {
    Cp437Text text = ToCp437(Decode(bytes, out_.charset));
    if (text.replaced > 0) {
      warnings_.Add(WarningKind::ReplacedCharacter, line,
                    std::to_string(text.replaced) + " character(s) with no CP437 form in \"" +
                        TidyText(text.bytes) + "\"");
    }
    if (text.simplified > 0) {
      warnings_.Add(WarningKind::SimplifiedLetter, line,
                    std::to_string(text.simplified) + " letter(s) without their accent in \"" +
                        TidyText(text.bytes) + "\"");
    }
    return text.bytes;
  }

  std::string SubText(const GedcomNode& node, std::string_view tag) {
    const GedcomNode* child = node.Child(tag);
    return child ? Text(*child) : std::string();
  }

  void ReadName(const GedcomNode& record, ImportedPerson& person) {
    const GedcomNode* name = record.Child("NAME");
    if (!name) return;
    std::string value = Text(*name);
    // The sub-tags are read (and their characters warned about) only
    // where the NAME itself leaves them to say something.
    std::size_t slash = value.find('/');
    std::size_t close = slash == std::string::npos ? slash : value.find('/', slash + 1);
    bool suffix = close != std::string::npos && !TidyText(value.substr(close + 1)).empty();
    std::string prefixText, suffixText, givenText, surnameText;
    if (!suffix) {
      prefixText = SubText(*name, "NPFX");
      suffixText = SubText(*name, "NSFX");
    }
    if (slash == std::string::npos) {
      givenText = SubText(*name, "GIVN");
      surnameText = SubText(*name, "SURN");
    }
    NameParts parts = ParseGedcomName({value, prefixText, suffixText, givenText, surnameText});
    person.surname = texts_.Add(parts.surname, name->line, warnings_);
    for (int i = 0; i < 3; ++i) person.given[i] = texts_.Add(parts.given[i], name->line, warnings_);
    person.title = texts_.Add(parts.title, name->line, warnings_);
  }

  // The individual's own TITL ("Queen of England") where the NAME gives no
  // title: the first one, cut to a name node's length like any text.
  void ReadTitle(const GedcomNode& record, ImportedPerson& person) {
    const GedcomNode* title = record.Child("TITL");
    if (!title || !person.title.empty()) return;
    person.title = texts_.Add(Text(*title), title->line, warnings_);
  }

  void ReadEvent(const GedcomNode* event, ImportedEvent& into) {
    if (!event) return;
    if (const GedcomNode* date = event->Child("DATE"); date && !TidyText(date->value).empty()) {
      if (std::optional<DateParts> parsed = ParseGedcomDate(date->value)) {
        into.date = PackDate(*parsed);
      } else {
        warnings_.Add(WarningKind::UnreadableDate, date->line,
                      "unreadable date \"" + TidyText(date->value) + "\" left out");
      }
    }
    if (const GedcomNode* place = event->Child("PLAC")) {
      PlaceLevels levels = SplitPlace(Text(*place));
      for (int i = 0; i < 4; ++i) into.place[i] = texts_.Add(levels[i], place->line, warnings_);
    }
  }

  void ReadPeople() {
    for (std::size_t i = 0; i < people_.size(); ++i) {
      const GedcomNode record = Unpack(people_[i].record);
      ImportedPerson& person = out_.database.people[rins_[i] - 1];
      ReadName(record, person);
      ReadTitle(record, person);
      person.sex = SexOf(record);
      ReadEvent(record.Child("BIRT"), person.birth);
      const GedcomNode* christening = record.Child("CHR");
      ReadEvent(christening ? christening : record.Child("BAPM"), person.christening);
      ReadEvent(record.Child("DEAT"), person.death);
      ReadEvent(record.Child("BURI"), person.burial);
    }
  }

  // A child's one nextSibling can serve one chain only: the family of the
  // first FAMC (or, with none, the first family naming the child) keeps
  // the child. The chain runs from the last child back to the first.
  std::vector<std::vector<int>> ChildrenInLinkOrder() {
    std::vector<int> parentsOf(out_.database.people.size(), 0);  // [rin - 1]
    for (std::size_t number = 1; number <= families_.size(); ++number) {
      for (int rin : families_[number - 1].children) {
        const PersonLinks& links = people_[PersonIndex(rin)];
        if (parentsOf[rin - 1] == 0) {
          parentsOf[rin - 1] =
              links.childOf.empty() ? static_cast<int>(number) : links.childOf.front();
        }
      }
    }
    std::vector<std::vector<int>> children(families_.size());
    for (std::size_t number = 1; number <= families_.size(); ++number) {
      const FamilyLinks& family = families_[number - 1];
      std::vector<int>& kept = children[number - 1];
      for (std::size_t k = 0; k < family.children.size(); ++k) {
        int rin = family.children[k];
        if (parentsOf[rin - 1] != static_cast<int>(number)) {
          warnings_.Add(WarningKind::ExtraLink, family.childLines[k],
                        "@" + people_[PersonIndex(rin)].record.xref + "@ is a child of @" +
                            families_[parentsOf[rin - 1] - 1].record.xref +
                            "@ first; left out of @" + family.record.xref + "@");
          continue;
        }
        kept.push_back(rin);
      }
      std::reverse(kept.begin(), kept.end());
    }
    return children;
  }

  // Each person's marriages in FAMS order, then any family naming them
  // that their FAMS lines left out. Sets each marriage's husband and wife.
  std::vector<std::vector<int>> MarriagesInLinkOrder() {
    std::vector<std::vector<int>> marriagesOf(out_.database.people.size());  // [rin - 1]
    for (std::size_t i = 0; i < people_.size(); ++i) {
      marriagesOf[rins_[i] - 1] = people_[i].spouseIn;
    }
    for (std::size_t number = 1; number <= families_.size(); ++number) {
      const FamilyLinks& family = families_[number - 1];
      ImportedMarriage& marriage = out_.database.marriages[number - 1];
      marriage.husband = family.husband;
      marriage.wife = family.wife;
      for (int rin : {family.husband, family.wife}) {
        if (rin == 0) continue;
        std::vector<int>& chain = marriagesOf[rin - 1];
        if (!Contains(chain, static_cast<int>(number))) chain.push_back(static_cast<int>(number));
      }
    }
    return marriagesOf;
  }

  GedcomImport& out_;
  WarningLog& warnings_;
  GedcomLineSplitter splitter_;
  GedcomRecordBuilder builder_;
  std::string head_;
  bool started_ = false;
  std::optional<Utf16Decoder> utf16_;
  bool byteOrderMark_ = false;
  Utf8Check utf8_;
  std::string firstTag_;  // of the file's first record
  bool header_ = false;   // headRecord_ is the HEAD that begins the file
  int peopleSeen_ = 0;
  int familiesSeen_ = 0;
  GedcomNode headRecord_;
  PackedRecords records_;  // the INDI and FAM records kept
  std::vector<PersonLinks> people_;    // INDI records in file order
  std::vector<FamilyLinks> families_;  // FAM records in file order: marriage n - 1
  std::vector<int> rins_;              // RIN of people_[i]
  std::unordered_map<int, int> rinToIndex_;
  std::unordered_map<std::string, int> rinOf_;     // INDI xref -> RIN
  std::unordered_map<std::string, int> familyOf_;  // FAM xref -> marriage number
  TextPool texts_;
};

}  // namespace

GedcomImport ImportGedcom(const GedcomSource& source) {
  GedcomImport result;
  Importer(result).Run(source);
  return result;
}

GedcomImport ImportGedcom(std::string_view fileBytes) {
  bool given = false;
  return ImportGedcom([&](std::string* bytes) {
    bytes->clear();
    if (!given) bytes->assign(fileBytes);
    given = true;
    return Status::Ok();
  });
}

}  // namespace kinspan
