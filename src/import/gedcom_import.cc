#include "import/gedcom_import.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "host/freed_memory.h"
#include "import/gedcom_dates.h"
#include "import/gedcom_lines.h"
#include "import/gedcom_names.h"
#include "import/text_pool.h"
#include "import/xref_index.h"
#include "text/ascii.h"
#include "text/numbers.h"
#include "util/ordered_jobs.h"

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

// A list that grows a block at a time: no element is ever copied to make
// room, and no more than a block is spare.
template <typename T>
class BlockList {
 public:
  void push_back(T value) {
    if (blocks_.empty() || blocks_.back().size() == kBlock) blocks_.emplace_back().reserve(kBlock);
    blocks_.back().push_back(std::move(value));
    ++size_;
  }
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
  const T& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
  template <typename Visit>
  void ForEach(Visit visit) {
    for (std::vector<T>& block : blocks_) {
      for (T& value : block) visit(value);
    }
  }
  // Hands every element on in order, letting each block go once it is
  // done; the list is empty after.
  template <typename Take>
  void Drain(Take take) {
    for (std::vector<T>& block : blocks_) {
      for (T& value : block) take(std::move(value));
      block = std::vector<T>();
    }
    blocks_.clear();
    size_ = 0;
  }

 private:
  static constexpr std::size_t kBlock = 1024;
  std::vector<std::vector<T>> blocks_;
  std::size_t size_ = 0;
};

// Texts kept in blocks that never move, each named by a 32-bit offset;
// a text is its length (seven bits a byte, low first) and its bytes.
class TextArena {
 public:
  std::uint32_t Keep(std::string_view text) {
    char length[10];
    std::size_t used = 0;
    for (std::size_t n = text.size();; n >>= 7) {
      length[used++] = static_cast<char>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
      if (n < 0x80) break;
    }
    const std::size_t need = used + text.size();
    if (blocks_.empty() || used_ + need > kBlock) {
      // A text larger than a block takes the numbers of as many blocks.
      const std::size_t spans = std::max<std::size_t>(1, (need + kBlock - 1) / kBlock);
      current_ = blocks_.size();
      blocks_.push_back(std::make_unique<char[]>(spans * kBlock));
      blocks_.resize(current_ + spans);
      used_ = 0;
    }
    char* at = blocks_[current_].get() + used_;
    std::copy(length, length + used, at);
    std::copy(text.begin(), text.end(), at + used);
    const auto offset = static_cast<std::uint32_t>(current_ * kBlock + used_);
    used_ += need;
    return offset;
  }

  std::string_view Text(std::uint32_t offset) const {
    const char* at = blocks_[offset / kBlock].get() + offset % kBlock;
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = static_cast<unsigned char>(*at++);
      length |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    return {at, length};
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t current_ = 0;  // the block being filled
  std::size_t used_ = 0;     // its bytes taken
};

// A FAMC, FAMS, HUSB, WIFE or CHIL line, its value kept in its part.
struct PointerLine {
  std::uint32_t value = 0;  // in Part::texts
  int line = 0;
  std::int32_t target = 0;  // once resolved: a RIN or marriage number, 0 none, -1 not found
  PointerTag tag = PointerTag::Famc;
};

// An INDI or FAM record as the links need it.
struct KeptRecord {
  std::uint32_t xref = 0;  // in Part::texts
  int line = 0;
  std::uint32_t firstPointer = 0;  // in Part::pointers
  std::uint32_t pointers = 0;
  std::uint32_t part = 0;
};

// A piece of the file read on its own, from one record's start to
// another's. Its line numbers count from 1 until the numbers of the lines
// before it are known.
struct Part {
  std::uint64_t offset = 0;
  std::size_t length = 0;
  int lines = 0;
  int overlongLine = 0;
  WarningLog lineWarnings;
  TextArena bytes;  // cross-references and pointer values
  std::vector<KeptRecord> people;
  std::vector<KeptRecord> families;
  BlockList<PointerLine> pointers;
  // [i] of people[i], its texts numbered in `texts`.
  BlockList<IndividualRecord> individuals;
  WarningLog personWarnings;
  TextPool texts;
};

// Reads the INDI and FAM records of one part: their links as pointer
// lines, an individual's texts and dates as its fields.
// The INDI and FAM records every part has met, counted across the
// parts' threads: once either is past the most the reading takes, the
// parts only count.
struct RecordCounts {
  std::atomic<std::int64_t> people{0};
  std::atomic<std::int64_t> families{0};
  std::int64_t most = 0;

  bool Full() const { return people > most || families > most; }
};

class PartReader {
 public:
  PartReader(Part& part, Charset charset, RecordCounts& counts)
      : part_(part), charset_(charset), counts_(counts) {}

  bool Record(const GedcomRecordView& record) {
    const std::string_view tag = record.record().tag;
    const bool person = TagIs(tag, "INDI");
    if (!person && !TagIs(tag, "FAM")) return true;
    ++(person ? counts_.people : counts_.families);
    if (counts_.Full()) {
      if (!dropped_) DropKept();
      return true;
    }
    if (person) {
      part_.people.push_back(Kept(record, true));
      part_.individuals.push_back(Individual(record));
    } else {
      part_.families.push_back(Kept(record, false));
    }
    return true;
  }

 private:
  // What the part kept is of no use once the reading is to fail.
  void DropKept() {
    dropped_ = true;
    part_.bytes = TextArena();
    part_.people = std::vector<KeptRecord>();
    part_.families = std::vector<KeptRecord>();
    part_.pointers = BlockList<PointerLine>();
    part_.individuals = BlockList<IndividualRecord>();
    part_.personWarnings = WarningLog();
    part_.texts = TextPool();
  }

  KeptRecord Kept(const GedcomRecordView& record, bool person) {
    KeptRecord kept;
    kept.xref = part_.bytes.Keep(record.record().xref);
    kept.line = record.record().line;
    kept.firstPointer = static_cast<std::uint32_t>(part_.pointers.size());
    for (const GedcomNodeView& node : record.nodes()) {
      if (node.parent != 0) continue;
      std::optional<PointerTag> tag = PointerTagOf(node.tag, person);
      if (!tag) continue;
      part_.pointers.push_back({part_.bytes.Keep(node.value), node.line, 0, *tag});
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

  IndividualRecord Individual(const GedcomRecordView& record) {
    IndividualRecord individual;
    ReadName(record, individual);
    ReadTitle(record, individual);
    individual.sex = SexOf(record);
    ReadEvent(record, record.Child(0, "BIRT"), individual.birthDate, individual.birthPlace);
    const GedcomNodeView* christening = record.Child(0, "CHR");
    ReadEvent(record, christening ? christening : record.Child(0, "BAPM"),
              individual.christeningDate, individual.christeningPlace);
    ReadEvent(record, record.Child(0, "DEAT"), individual.deathDate, individual.deathPlace);
    ReadEvent(record, record.Child(0, "BURI"), individual.burialDate, individual.burialPlace);
    return individual;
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

  void ReadName(const GedcomRecordView& record, IndividualRecord& individual) {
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
    individual.surname = Number(parts.surname, name->line);
    individual.given1 = Number(parts.given[0], name->line);
    individual.given2 = Number(parts.given[1], name->line);
    individual.given3 = Number(parts.given[2], name->line);
    individual.title = Number(parts.title, name->line);
  }

  // The individual's own TITL ("Queen of England") where the NAME gives no
  // title: the first one, cut to a name node's length like any text.
  void ReadTitle(const GedcomRecordView& record, IndividualRecord& individual) {
    const GedcomNodeView* title = record.Child(0, "TITL");
    if (!title || individual.title != 0) return;
    individual.title = Number(Text(title->value, title->line), title->line);
  }

  void ReadEvent(const GedcomRecordView& record, const GedcomNodeView* event, StoredDate& into,
                 PlaceNames& place) {
    if (!event) return;
    const int at = static_cast<int>(event - record.nodes().data());
    if (const GedcomNodeView* date = record.Child(at, "DATE");
        date && !TidyText(date->value).empty()) {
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
        place[level] = Number(levels[level], plac->line);
      }
    }
  }

  Part& part_;
  Charset charset_;
  RecordCounts& counts_;
  bool dropped_ = false;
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

// A file whose bytes are all in memory already.
GedcomFile InMemory(std::string_view bytes) {
  GedcomFile file;
  file.size = bytes.size();
  file.read = [bytes](std::uint64_t offset, std::size_t length, std::string*,
                      std::string_view* range) {
    *range = bytes.substr(std::min<std::uint64_t>(offset, bytes.size()), length);
    return Status::Ok();
  };
  return file;
}

// A range of the file as read: its bytes and, where the source could not
// lend them, their copy.
struct Range {
  std::string buffer;
  std::string_view bytes;
};

class Reading {
 public:
  Reading(GedcomImport& out, const GedcomReadOptions& options)
      : out_(out), warnings_(out.warnings), options_(options) {
    counts_.most = options.maxRecords;
  }

  void Run(const GedcomFile& file) {
    Range first;
    if (!Read(file, 0, kHeadBytes, &first)) return;
    if (Utf16Decoder::ForHead(first.bytes)) return RunUtf16(file);
    file_ = &file;
    unicode_ = first.bytes.starts_with(kUtf8Bom);
    const std::uint64_t begin = unicode_ ? kUtf8Bom.size() : 0;
    HeadFacts head;
    if (!ReadHeadRecord(begin, &head) || !SplitIntoParts(begin)) return;
    WarningLog charsetWarnings;
    std::optional<Charset> charset = ChooseCharset(head, charsetWarnings);
    if (!charset) return;
    out_.charset = *charset;
    if (!ReadParts()) return;
    for (Part& part : parts_) {
      warnings_.Append(std::move(part.lineWarnings));
      if (part.overlongLine != 0) return Fail(OverlongLineError(part.overlongLine));
    }
    warnings_.Append(std::move(charsetWarnings));
    GatherRecords();
    ReturnFreedMemory();  // the parts' reading buffers
    if (!head.header && counts_.people == 0 && counts_.families == 0) {
      return Fail("not a GEDCOM file: no HEAD, INDI or FAM records");
    }
    for (auto [count, what] : {std::pair(counts_.people.load(), " individuals"),
                               std::pair(counts_.families.load(), " families")}) {
      if (count > options_.maxRecords) {
        out_.beyondLimits = true;
        return Fail(std::to_string(count) + what + "; a database holds at most " +
                    std::to_string(options_.maxRecords));
      }
    }
    AssignRins();
    IndexXrefs();
    ResolvePointers();
    ReadFamilies();
    ReadPeopleLinks();
    for (Part& part : parts_) {
      part.pointers = BlockList<PointerLine>();
      warnings_.Append(std::move(part.personWarnings));
    }
    ReturnFreedMemory();
    const Status named = NumberTexts();
    PlaceIndividuals();
    LinkChildren(ChildrenInLinkOrder());
    LinkMarriages();
    if (!named.ok()) return Fail(named.message());
    out_.status = Status::Ok();
  }

 private:
  void Fail(std::string error) {
    out_.status = Status::Failure(std::move(error));
    out_.records = {};
  }

  bool Read(const GedcomFile& file, std::uint64_t offset, std::size_t length, Range* range) {
    Status status = file.read(offset, length, &range->buffer, &range->bytes);
    if (!status.ok()) Fail(status.message());
    return status.ok();
  }

  // A UTF-16 file is made UTF-8 whole, and that is read.
  void RunUtf16(const GedcomFile& file) {
    Range whole;
    if (!Read(file, 0, static_cast<std::size_t>(file.size), &whole)) return;
    const std::string text = Utf16ToUtf8(whole.bytes).value_or(std::string());
    whole = {};
    const GedcomFile utf8 = InMemory(text);
    Run(utf8);
    unicode_ = true;
    out_.charset = Charset::Utf8;
  }

  int Threads() const {
    if (options_.threads > 0) return options_.threads;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 16U));
  }

  // Where a record begins in the file's bytes [offset, offset + length),
  // as found there whole; nothing when those bytes cannot tell.
  bool RecordStartIn(std::uint64_t offset, std::size_t length, std::size_t from,
                     std::uint64_t* start, bool* known) {
    const std::uint64_t left = file_->size > offset ? file_->size - offset : 0;
    length = static_cast<std::size_t>(std::min<std::uint64_t>(length, left));
    Range range;
    if (!Read(*file_, offset, length, &range)) return false;
    const std::string_view text = range.bytes.substr(0, length);
    const bool atEnd = length == left || text.size() < length;
    const std::size_t at = NextRecordStart(text, from);
    const bool whole = at < text.size() && text.find_first_of("\r\n", at) != std::string::npos;
    *known = whole || atEnd;
    *start = whole ? offset + at : file_->size;
    return true;
  }

  // The first record that begins at or after `from`: file_->size when none
  // does.
  bool NextStart(std::uint64_t from, std::uint64_t* start) {
    const std::uint64_t offset = from - 1;  // the byte before tells a line's start
    for (std::size_t window = 1 << 16;; window *= 4) {
      bool known = false;
      if (!RecordStartIn(offset, window, 1, start, &known)) return false;
      if (known) return true;
    }
  }

  // The HEAD record's facts, from as much of the file as holds the first
  // record whole.
  bool ReadHeadRecord(std::uint64_t begin, HeadFacts* head) {
    std::uint64_t second = 0;
    if (!NextStart(begin + 1, &second)) return false;
    Range range;
    if (!Read(*file_, begin, static_cast<std::size_t>(second - begin), &range)) return false;
    *head = ReadHead(range.bytes);
    return true;
  }

  // Parts begin where records do, so each reads as the whole file would
  // reach it.
  bool SplitIntoParts(std::uint64_t begin) {
    const std::uint64_t size = file_->size > begin ? file_->size - begin : 0;
    const std::uint64_t wanted = std::clamp<std::uint64_t>(
        size / std::max<std::size_t>(options_.partBytes, 1), 1,
        static_cast<std::uint64_t>(Threads()) * 16);
    const std::uint64_t step = size / wanted + 1;
    std::vector<std::uint64_t> starts{begin};
    for (std::uint64_t k = 1; k < wanted; ++k) {
      std::uint64_t start = 0;
      if (!NextStart(std::max(begin + k * step, starts.back() + 1), &start)) return false;
      if (start >= file_->size) break;
      starts.push_back(start);
    }
    parts_.resize(starts.size());
    for (std::size_t k = 0; k < starts.size(); ++k) {
      parts_[k].offset = starts[k];
      parts_[k].length =
          static_cast<std::size_t>((k + 1 < starts.size() ? starts[k + 1] : file_->size) - starts[k]);
    }
    return true;
  }

  template <typename Job>
  void ForEachPart(Job job) {
    if (parts_.size() == 1) return job(parts_[0]);
    RunOrderedJobs(
        parts_.size(), std::min(Threads(), static_cast<int>(parts_.size())), parts_.size(),
        [&](int, std::size_t index) { job(parts_[index]); }, [](std::size_t) { return true; });
  }

  // Runs `job` on each part's bytes, on the parts' threads; false, with the
  // first failure, when one could not be read.
  template <typename Job>
  bool ForEachPartsBytes(Job job) {
    std::vector<Status> failures(parts_.size());
    ForEachPart([&](Part& part) {
      Range range;
      Status& failure = failures[static_cast<std::size_t>(&part - parts_.data())];
      failure = file_->read(part.offset, part.length, &range.buffer, &range.bytes);
      if (failure.ok()) job(part, range.bytes);
    });
    for (const Status& failure : failures) {
      if (!failure.ok()) {
        Fail(failure.message());
        return false;
      }
    }
    return true;
  }

  // Every part's records, lines numbered within the part, then the parts'
  // numbers made the file's.
  bool ReadParts() {
    const bool read = ForEachPartsBytes([&](Part& part, std::string_view text) {
      PartReader reader(part, out_.charset, counts_);
      const GedcomReadEnd end =
          ReadGedcomRecords(text, 1, part.lineWarnings, Wanted,
                            [&](const GedcomRecordView& record) { return reader.Record(record); });
      part.lines = end.lines;
      part.overlongLine = end.overlongLine;
    });
    if (!read) return false;
    int before = 0;
    for (Part& part : parts_) {
      part.lineWarnings.ShiftLines(before);
      part.personWarnings.ShiftLines(before);
      for (auto* records : {&part.people, &part.families}) {
        for (KeptRecord& record : *records) record.line += before;
      }
      part.pointers.ForEach([&](PointerLine& pointer) { pointer.line += before; });
      if (part.overlongLine != 0) part.overlongLine += before;
      before += part.lines;
    }
    return true;
  }

  // Valid UTF-8 everywhere, and beyond ASCII somewhere; nothing when the
  // file could not be read.
  std::optional<bool> LooksLikeUtf8() {
    std::vector<char> beyond(parts_.size(), 0);
    std::vector<char> valid(parts_.size(), 0);
    const bool read = ForEachPartsBytes([&](Part& part, std::string_view text) {
      Utf8Check check;
      check.Feed(text);
      const auto k = static_cast<std::size_t>(&part - parts_.data());
      beyond[k] = check.LooksLikeUtf8();
      valid[k] = check.Valid();
    });
    if (!read) return std::nullopt;
    return std::all_of(valid.begin(), valid.end(), [](char v) { return v != 0; }) &&
           std::any_of(beyond.begin(), beyond.end(), [](char v) { return v != 0; });
  }

  // Nothing when the file could not be read to tell.
  std::optional<Charset> ChooseCharset(const HeadFacts& head, WarningLog& warnings) {
    if (unicode_) return Charset::Utf8;
    std::optional<Charset> named;
    if (head.charGiven) {
      named = CharsetNamed(TidyText(head.charValue));
    } else if (head.gedcom7) {
      named = Charset::Utf8;  // the only encoding that version allows
    }
    if (named == Charset::Utf8) return named;
    const std::optional<bool> utf8 = LooksLikeUtf8();
    if (!utf8) return std::nullopt;
    if (!named) {
      warnings.Add(WarningKind::CharacterSet, head.charGiven ? head.charLine : 0,
                   (head.charGiven ? "unknown character set \"" + head.charValue + "\""
                                   : std::string("no CHAR")) +
                       "; read as " + (*utf8 ? "UTF-8" : "ANSI"));
      return *utf8 ? Charset::Utf8 : Charset::Ansi;
    }
    if (*utf8) {
      warnings.Add(WarningKind::CharacterSet, head.charLine,
                   "CHAR " + TidyText(head.charValue) + " but the file is UTF-8; read as UTF-8");
      return Charset::Utf8;
    }
    return named;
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
      firstPersonOf_.push_back(people_.size());
      for (auto [from, to] : {std::pair(&parts_[k].people, &people_),
                              std::pair(&parts_[k].families, &families_)}) {
        for (std::size_t i = 0; i < from->size(); ++i) {
          KeptRecord record = (*from)[i];
          record.part = static_cast<std::uint32_t>(k);
          to->push_back(record);
        }
        *from = std::vector<KeptRecord>();
      }
    }
  }

  std::string_view Xref(const KeptRecord& record) const {
    return parts_[record.part].bytes.Text(record.xref);
  }
  std::string Named(const KeptRecord& record) const {
    return "@" + std::string(Xref(record)) + "@";
  }
  const PointerLine& Pointer(const KeptRecord& record, std::uint32_t p) const {
    return parts_[record.part].pointers[record.firstPointer + p];
  }
  std::string_view Value(const KeptRecord& record, const PointerLine& pointer) const {
    return parts_[record.part].bytes.Text(pointer.value);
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
    most_ = 0;
    for (std::size_t i = 0; i < people_.size(); ++i) {
      if (!numbered) rins_[i] = static_cast<std::int32_t>(i) + 1;
      most_ = std::max(most_, rins_[i]);
    }
    indexOfRin_.assign(static_cast<std::size_t>(most_) + 1, -1);
    for (std::size_t i = 0; i < people_.size(); ++i) {
      indexOfRin_[static_cast<std::size_t>(rins_[i])] = static_cast<std::int32_t>(i);
    }
    out_.records.individualCount = static_cast<std::int32_t>(people_.size());
    out_.records.marriages.assign(families_.size() + 1, MarriageRecord{});
  }

  // The cross-references of people and families; a second record with
  // one is warned about, and pointers go to the first.
  void IndexXrefs() {
    for (auto [records, index, what] : {std::tuple(&people_, &rinOf_, "a second INDI "),
                                        std::tuple(&families_, &familyOf_, "a second FAM ")}) {
      std::vector<std::size_t> duplicates;
      const std::vector<KeptRecord>& list = *records;
      index->Build(
          list.size(), [this, &list](std::size_t i) { return Xref(list[i]); }, &duplicates);
      for (std::size_t i : duplicates) {
        warnings_.Add(WarningKind::DuplicateRecord, list[i].line,
                      what + Named(list[i]) + "; pointers go to the first");
      }
    }
  }

  // The name tree of every part's texts, and whether the database may
  // hold it.
  Status NumberTexts() {
    std::vector<std::string> texts;
    for (const Part& part : parts_) {
      texts.insert(texts.end(), part.texts.texts().begin(), part.texts.texts().end());
    }
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    if (texts.size() > static_cast<std::size_t>(options_.maxRecords)) {
      out_.beyondLimits = true;
      return Status::Failure(std::to_string(texts.size()) +
                             " distinct texts; a database holds at most " +
                             std::to_string(options_.maxRecords));
    }
    return BuildNameTree(texts, &out_.records.names);
  }

  // Every part's individuals, their texts made node numbers, moved into
  // one table in file order and then each to its RIN; RINs no record took
  // are deleted records. At most one part's individuals are held twice.
  void PlaceIndividuals() {
    const NameTree& names = out_.records.names;
    ForEachPart([&](Part& part) {
      std::vector<std::int32_t> nodeOf(part.texts.size() + 1, 0);
      for (std::size_t t = 0; t < part.texts.size(); ++t) {
        nodeOf[t + 1] = names.NumberOf(part.texts.texts()[t]);
      }
      part.individuals.ForEach(
          [&](IndividualRecord& record) { NumberTextsOf(nodeOf, record); });
      part.texts = TextPool();
    });
    std::vector<IndividualRecord>& table = out_.records.individuals;
    table.reserve(static_cast<std::size_t>(most_) + 1);
    table.emplace_back();
    // Often enough that the freed and the new do not add up: a sixteenth
    // of the table at most is held twice.
    const std::size_t often = std::max<std::size_t>(table.capacity() * sizeof(IndividualRecord) / 16,
                                                    1 << 20);
    std::size_t freed = 0;
    for (Part& part : parts_) {
      freed += part.individuals.size() * sizeof(IndividualRecord);
      part.individuals.Drain(
          [&](IndividualRecord&& record) { table.push_back(std::move(record)); });
      if (freed > often) {
        ReturnFreedMemory();
        freed = 0;
      }
    }
    ReturnFreedMemory();
    table.resize(static_cast<std::size_t>(most_) + 1);
    MoveToRins(table);
    for (std::size_t rin = 1; rin < table.size(); ++rin) {
      if (indexOfRin_[rin] < 0) table[rin].sex = 'D';
    }
  }

  static void NumberTextsOf(const std::vector<std::int32_t>& nodeOf, IndividualRecord& record) {
    auto node = [&](RecordNumber& field) { field = nodeOf[static_cast<std::size_t>(field)]; };
    for (RecordNumber* field : {&record.surname, &record.given1, &record.given2, &record.given3,
                                &record.title}) {
      node(*field);
    }
    for (PlaceNames* place : {&record.birthPlace, &record.christeningPlace, &record.deathPlace,
                              &record.burialPlace}) {
      for (RecordNumber& level : *place) node(level);
    }
  }

  // Moves the record at [i + 1] (people_[i]'s) to [its RIN] in place,
  // following each cycle of the moves; the empty places beyond the
  // individuals fill the RINs no one took.
  void MoveToRins(std::vector<IndividualRecord>& table) const {
    bool moved = false;
    for (std::size_t i = 0; i < rins_.size() && !moved; ++i) {
      moved = rins_[i] != static_cast<std::int32_t>(i) + 1;
    }
    if (!moved) return;
    std::vector<std::int32_t> target(table.size(), 0);
    std::size_t spare = people_.size() + 1;
    for (std::size_t i = 0; i < rins_.size(); ++i) target[i + 1] = rins_[i];
    for (std::size_t rin = 1; rin < table.size(); ++rin) {
      if (indexOfRin_[rin] < 0) target[spare++] = static_cast<std::int32_t>(rin);
    }
    std::vector<bool> done(table.size(), false);
    for (std::size_t start = 1; start < table.size(); ++start) {
      if (done[start]) continue;
      IndividualRecord carried = std::move(table[start]);
      for (std::size_t at = start;;) {
        done[at] = true;
        const auto to = static_cast<std::size_t>(target[at]);
        std::swap(carried, table[to]);
        if (to == start) break;
        at = to;
      }
    }
  }

  // Every pointer's record, looked up on the parts' threads.
  void ResolvePointers() {
    ForEachPart([&](Part& part) {
      part.pointers.ForEach([&](PointerLine& pointer) {
        const bool toFamily = pointer.tag == PointerTag::Famc || pointer.tag == PointerTag::Fams;
        pointer.target = -1;
        if (std::optional<std::string_view> target =
                PointerTarget(part.bytes.Text(pointer.value))) {
          const std::int32_t record = (toFamily ? familyOf_ : rinOf_).Find(*target);
          if (record >= 0) {
            pointer.target = toFamily ? record + 1 : rins_[static_cast<std::size_t>(record)];
          }
          // GEDCOM 7's null pointer: a link known not to be there.
          if (pointer.target < 0 && *target == "VOID") pointer.target = 0;
        }
      });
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
      for (std::uint32_t p = 0; p < record.pointers; ++p) {
        const PointerLine& pointer = Pointer(record, p);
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
      for (std::uint32_t p = 0; p < person.pointers; ++p) {
        const PointerLine& pointer = Pointer(person, p);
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
    const KeptRecord& person = people_[index];
    const char sex = parts_[person.part].individuals[index - firstPersonOf_[person.part]].sex;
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
      family_[f].children = std::vector<std::pair<std::int32_t, int>>();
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

  GedcomImport& out_;
  WarningLog& warnings_;
  const GedcomReadOptions& options_;
  const GedcomFile* file_ = nullptr;
  RecordCounts counts_;
  bool unicode_ = false;  // UTF-16, or a UTF-8 byte order mark
  std::vector<Part> parts_;
  std::vector<KeptRecord> people_;    // INDI records in file order
  std::vector<KeptRecord> families_;  // FAM records in file order: marriage n - 1
  std::vector<std::int32_t> rins_;    // RIN of people_[i]
  std::vector<std::int32_t> indexOfRin_;  // [rin]: its index in people_, -1 for none
  std::int32_t most_ = 0;                 // the highest RIN
  std::vector<std::size_t> firstPersonOf_;  // [part]: the index in people_ of its first
  XrefIndex rinOf_;     // INDI xref -> RIN
  XrefIndex familyOf_;  // FAM xref -> marriage number
  std::vector<FamilyLinks> family_;        // [number - 1]
  std::vector<std::int32_t> firstChildOf_;  // [i]: the marriage of people_[i]'s first FAMC
  std::vector<std::uint32_t> spouseStart_;  // people_[i]'s FAMS marriages: spouses_[start[i], start[i + 1])
  std::vector<std::int32_t> spouses_;
};

// The file's bytes gathered whole. Stops asking for more once a line is
// longer than any the reading accepts (in UTF-16, twice as many bytes).
class TextGatherer {
 public:
  Status Gather(const GedcomSource& source) {
    std::string piece;
    for (;;) {
      if (Status status = source(&piece); !status.ok()) return status;
      if (piece.empty()) break;
      Append(piece);
      if (run_ > 2 * kMaxGedcomLineBytes + 8) break;
    }
    return Status::Ok();
  }

  const std::string& bytes() const { return bytes_; }

 private:
  void Append(std::string_view bytes) {
    const std::size_t end = bytes.find_last_of("\r\n");
    run_ = end == std::string_view::npos ? run_ + bytes.size() : bytes.size() - end - 1;
    bytes_.append(bytes);
  }

  std::string bytes_;
  std::size_t run_ = 0;  // bytes since the last line end
};

GedcomReadOptions ImportLimits() {
  GedcomReadOptions options;
  options.maxRecords = kMaxRecordNumber;
  return options;
}

}  // namespace

GedcomImport ReadGedcom(const GedcomFile& file, const GedcomReadOptions& options) {
  GedcomImport result;
  Reading(result, options).Run(file);
  return result;
}

GedcomImport ReadGedcom(std::string_view fileBytes, const GedcomReadOptions& options) {
  return ReadGedcom(InMemory(fileBytes), options);
}

GedcomImport ReadGedcom(const GedcomSource& source, const GedcomReadOptions& options) {
  TextGatherer gatherer;
  if (Status status = gatherer.Gather(source); !status.ok()) {
    GedcomImport result;
    result.status = status;
    return result;
  }
  return ReadGedcom(gatherer.bytes(), options);
}

GedcomImport ImportGedcom(std::string_view fileBytes) {
  return ReadGedcom(fileBytes, ImportLimits());
}

GedcomImport ImportGedcom(const GedcomSource& source) { return ReadGedcom(source, ImportLimits()); }

}  // namespace kinspan
