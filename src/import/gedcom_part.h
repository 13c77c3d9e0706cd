#ifndef KINSPAN_IMPORT_GEDCOM_PART_H_
#define KINSPAN_IMPORT_GEDCOM_PART_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/block_storage.h"
#include "import/charsets.h"
#include "import/gedcom_lines.h"
#include "import/import_warnings.h"
#include "import/imported_database.h"
#include "import/text_pool.h"

// A part of a GEDCOM file and what its reading keeps: parts are read on
// threads of their own, each by its PartReader, and joined after.

namespace kinspan::gedcom {

enum class PointerTag : std::uint8_t { Famc, Fams, Husb, Wife, Chil };

// "FAMC", "FAMS", ...
const char* TagName(PointerTag tag);

// A FAMC, FAMS, HUSB, WIFE or CHIL line, its value kept in its part.
struct PointerLine {
  std::uint32_t value = 0;  // in Part::bytes
  int line = 0;
  std::int32_t target = 0;  // once resolved: a RIN or marriage number, 0 none, -1 not found
  PointerTag tag = PointerTag::Famc;
};

// An INDI or FAM record as the links need it.
struct KeptRecord {
  std::uint32_t xref = 0;  // in Part::bytes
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

// The INDI and FAM records every part has met, counted across the
// parts' threads: once either is past the most the reading takes, the
// parts only count.
struct RecordCounts {
  std::atomic<std::int64_t> people{0};
  std::atomic<std::int64_t> families{0};
  std::int64_t most = 0;

  bool Full() const { return people > most || families > most; }
};

// Reads the INDI and FAM records of one part: their links as pointer
// lines, an individual's texts and dates as its fields. Once `counts` is
// full, drops what the part kept and only counts.
class PartReader {
 public:
  PartReader(Part& part, Charset charset, RecordCounts& counts)
      : part_(part), charset_(charset), counts_(counts) {}

  // A GedcomRecordSink: always goes on.
  bool Record(const GedcomRecordView& record);

 private:
  void DropKept();
  KeptRecord Kept(const GedcomRecordView& record, bool person);
  IndividualRecord Individual(const GedcomRecordView& record);
  std::string Text(std::string_view bytes, int line);
  std::string SubText(const GedcomRecordView& record, const GedcomNodeView* node,
                      std::string_view tag);
  std::int32_t Number(std::string_view text, int line);
  void ReadName(const GedcomRecordView& record, IndividualRecord& individual);
  void ReadTitle(const GedcomRecordView& record, IndividualRecord& individual);
  void ReadEvent(const GedcomRecordView& record, const GedcomNodeView* event, StoredDate& into,
                 PlaceNames& place);

  Part& part_;
  Charset charset_;
  RecordCounts& counts_;
  bool dropped_ = false;
};

}  // namespace kinspan::gedcom

#endif  // KINSPAN_IMPORT_GEDCOM_PART_H_
