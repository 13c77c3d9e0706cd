/*
 * Reads one GEDCOM file in passes: its head, then its charset, then the records of its parts, on
 * several threads where there is more than one part, and last the links and texts over the records
 * gathered. Parts are cut where records start, so no record is shared between two threads, and
 * what the parts kept is joined in file order. The charset is settled before any record is read,
 * because the part readers are given it. A step that returns false or nothing has already stored
 * its error through Fail, so its callers only return.
 */
#include "import/gedcom_reading.h"

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/freed_memory.h"
#include "import/gedcom_lines.h"

namespace kinspan::gedcom {

namespace {

// The first bytes of a file, enough to tell UTF-16 and a byte order mark.
constexpr std::size_t kHeadBytes = 4;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

GedcomFile InMemory(std::string_view bytes) {
  GedcomFile file;
  file.size = bytes.size();
  // The view is lent without a copy, so the buffer stays unused. The offset is held to the size
  // because substr throws past the end; a range beyond it comes out empty, and one that overruns
  // it comes out short.
  file.read = [bytes](std::uint64_t offset, std::size_t length, std::string*,
                      std::string_view* range) {
    *range = bytes.substr(std::min<std::uint64_t>(offset, bytes.size()), length);
    return Status::Ok();
  };
  return file;
}

void Reading::Run(const GedcomFile& file) {
  Range first;
  if (!Read(file, 0, kHeadBytes, &first)) return;
  // Told apart first, as the passes below look for line ends and record starts in single bytes.
  if (Utf16Decoder::ForHead(first.bytes)) return RunUtf16(file);
  file_ = &file;
  unicode_ = first.bytes.starts_with(kUtf8Bom);
  const std::uint64_t begin = unicode_ ? kUtf8Bom.size() : 0;
  HeadFacts head;
  if (!ReadHeadRecord(begin, &head) || !SplitIntoParts(begin)) return;
  // Kept aside so that the warnings about the charset follow those about lines, though the charset
  // is chosen first.
  WarningLog charsetWarnings;
  std::optional<Charset> charset = ChooseCharset(head, charsetWarnings);
  if (!charset) return;
  out_.charset = *charset;
  if (!ReadParts()) return;
  // Goes in file order, so the overlong line reported is the earliest one.
  for (Part& part : parts_) {
    warnings_.Append(std::move(part.lineWarnings));
    if (part.overlongLine != 0) return Fail(OverlongLineError(part.overlongLine));
  }
  warnings_.Append(std::move(charsetWarnings));
  GatherRecords();
  ReturnFreedMemory();  // the parts' reading buffers
  // Asks the shared counts, not the gathered tables: past the limit the parts drop what they kept
  // and only count, so the tables can be short while the counts are whole.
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
  // The pointer lines are freed only here, after the families and the people's links have been
  // read from them.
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

// Empties the records as well, so a failure never leaves half a database in the import. The
// warnings stay.
void Reading::Fail(std::string error) {
  out_.status = Status::Failure(std::move(error));
  out_.records = {};
}

bool Reading::Read(const GedcomFile& file, std::uint64_t offset, std::size_t length, Range* range) {
  // The bytes may be a view into the range's own buffer, so the range has to outlive their use.
  Status status = file.read(offset, length, &range->buffer, &range->bytes);
  if (!status.ok()) Fail(status.message());
  return status.ok();
}

// A UTF-16 file is made UTF-8 whole, and that is read.
void Reading::RunUtf16(const GedcomFile& file) {
  Range whole;
  if (!Read(file, 0, static_cast<std::size_t>(file.size), &whole)) return;
  const std::string text = Utf16ToUtf8(whole.bytes).value_or(std::string());
  // Lets go of the UTF-16 bytes before the converted text is read.
  whole = {};
  const GedcomFile utf8 = InMemory(text);
  Run(utf8);
  // Set after the inner Run, which sets both of these from the converted text.
  unicode_ = true;
  out_.charset = Charset::Utf8;
}

int Reading::Threads() const {
  if (options_.threads > 0) return options_.threads;
  // The library may answer 0 when it cannot tell the number of cores; that becomes 1.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 16U));
}

// Where a record begins in the file's bytes [offset, offset + length),
// as found there whole; nothing when those bytes cannot tell.
bool Reading::RecordStartIn(std::uint64_t offset, std::size_t length, std::size_t from,
                            std::uint64_t* start, bool* known) {
  const std::uint64_t left = file_->size > offset ? file_->size - offset : 0;
  length = static_cast<std::size_t>(std::min<std::uint64_t>(length, left));
  Range range;
  if (!Read(*file_, offset, length, &range)) return false;
  const std::string_view text = range.bytes.substr(0, length);
  const bool atEnd = length == left || text.size() < length;
  const std::size_t at = NextRecordStart(text, from);
  // A start counts only when a line end follows it in the window, as the line could otherwise be
  // cut short. At the file's end such an unended line is no start and stays in the part before it.
  const bool whole = at < text.size() && text.find_first_of("\r\n", at) != std::string::npos;
  *known = whole || atEnd;
  *start = whole ? offset + at : file_->size;
  return true;
}

// The first record that begins at or after `from`: file_->size when none
// does.
bool Reading::NextStart(std::uint64_t from, std::uint64_t* start) {
  // Needs `from` to be at least 1; the search then begins at index 1 of the window.
  const std::uint64_t offset = from - 1;  // the byte before tells a line's start
  // The window grows from 64 KiB to 256 KiB, 1 MiB and so on, from the same offset, until it holds
  // a whole start line or reaches the file's end.
  for (std::size_t window = 1 << 16;; window *= 4) {
    bool known = false;
    if (!RecordStartIn(offset, window, 1, start, &known)) return false;
    if (known) return true;
  }
}

// The HEAD record's facts, from as much of the file as holds the first
// record whole.
bool Reading::ReadHeadRecord(std::uint64_t begin, HeadFacts* head) {
  std::uint64_t second = 0;
  // With no second record this is the file's size, and the whole file is read as the head.
  if (!NextStart(begin + 1, &second)) return false;
  Range range;
  if (!Read(*file_, begin, static_cast<std::size_t>(second - begin), &range)) return false;
  *head = ReadHead(range.bytes);
  return true;
}

// Parts begin where records do, so each reads as the whole file would
// reach it.
bool Reading::SplitIntoParts(std::uint64_t begin) {
  const std::uint64_t size = file_->size > begin ? file_->size - begin : 0;
  // For example, 10,000,000 bytes with partBytes of 1,000,000 want 10 parts, if 16 per thread
  // allows it, and a step of 1,000,001.
  const std::uint64_t wanted =
      std::clamp<std::uint64_t>(size / std::max<std::size_t>(options_.partBytes, 1), 1,
                                static_cast<std::uint64_t>(Threads()) * 16);
  const std::uint64_t step = size / wanted + 1;
  std::vector<std::uint64_t> starts{begin};
  for (std::uint64_t k = 1; k < wanted; ++k) {
    std::uint64_t start = 0;
    // A record longer than a step would otherwise be found twice. With steps of 1000 and a record
    // from 900 to 3500, the searches from 1000 and from 2000 both meet 3500; searching from 3501
    // the second time moves on.
    if (!NextStart(std::max(begin + k * step, starts.back() + 1), &start)) return false;
    if (start >= file_->size) break;
    starts.push_back(start);
  }
  parts_.resize(starts.size());
  for (std::size_t k = 0; k < starts.size(); ++k) {
    parts_[k].offset = starts[k];
    // Each part runs up to the next one's start and the last to the file's end, leaving no gap or
    // overlap.
    parts_[k].length =
        static_cast<std::size_t>((k + 1 < starts.size() ? starts[k + 1] : file_->size) - starts[k]);
  }
  return true;
}

// Runs `job` on each part's bytes, on the parts' threads; false, with the
// first failure, when one could not be read.
template <typename Job>
bool Reading::ForEachPartsBytes(Job job) {
  // One slot for each part, so the threads write without a lock and the failure reported is the
  // first in file order, not in time.
  std::vector<Status> failures(parts_.size());
  ForEachPart([&](Part& part) {
    // Lives only as long as the job, which must copy whatever it keeps of the bytes.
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
bool Reading::ReadParts() {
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
    // 0 means no overlong line and must stay 0.
    if (part.overlongLine != 0) part.overlongLine += before;
    before += part.lines;
  }
  return true;
}

// Valid UTF-8 everywhere, and beyond ASCII somewhere; nothing when the
// file could not be read.
std::optional<bool> Reading::LooksLikeUtf8() {
  // char and not bool: vector<bool> packs its flags into shared bytes, which the threads would
  // then write at once.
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
  // The file may be judged by parts because they begin at line starts, which never fall inside a
  // UTF-8 character. One part may be plain ASCII while another has the accents; a file of ASCII
  // alone gives false.
  return std::all_of(valid.begin(), valid.end(), [](char v) { return v != 0; }) &&
         std::any_of(beyond.begin(), beyond.end(), [](char v) { return v != 0; });
}

// Nothing when the file could not be read to tell.
std::optional<Charset> Reading::ChooseCharset(const HeadFacts& head, WarningLog& warnings) {
  // A byte order mark outweighs whatever CHAR says.
  if (unicode_) return Charset::Utf8;
  std::optional<Charset> named;
  if (head.charGiven) {
    named = CharsetNamed(TidyText(head.charValue));
  } else if (head.gedcom7) {
    named = Charset::Utf8;  // the only encoding that version allows
  }
  // Taken at its word, which spares reading the whole file once more.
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
  // The bytes outweigh the name given. A file of plain ASCII does not come here and keeps the
  // charset it names.
  if (*utf8) {
    warnings.Add(WarningKind::CharacterSet, head.charLine,
                 "CHAR " + TidyText(head.charValue) + " but the file is UTF-8; read as UTF-8");
    return Charset::Utf8;
  }
  return named;
}

// Every part's people and families in file order.
void Reading::GatherRecords() {
  std::size_t people = 0, families = 0;
  for (const Part& part : parts_) {
    people += part.people.size();
    families += part.families.size();
  }
  people_.reserve(people);
  families_.reserve(families);
  for (std::size_t k = 0; k < parts_.size(); ++k) {
    // Parts of 3 and 2 people give 0 and 3. A part without people gets the same index as the next,
    // so person i of a part is at this index plus i.
    firstPersonOf_.push_back(people_.size());
    for (auto [from, to] :
         {std::pair(&parts_[k].people, &people_), std::pair(&parts_[k].families, &families_)}) {
      for (std::size_t i = 0; i < from->size(); ++i) {
        KeptRecord record = (*from)[i];
        // The record's xref and first pointer still count within its own part, so they mean
        // nothing without this number.
        record.part = static_cast<std::uint32_t>(k);
        to->push_back(record);
      }
      *from = std::vector<KeptRecord>();
    }
  }
}

}  // namespace kinspan::gedcom
