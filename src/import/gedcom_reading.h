#ifndef KINSPAN_IMPORT_GEDCOM_READING_H_
#define KINSPAN_IMPORT_GEDCOM_READING_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/status.h"
#include "import/charsets.h"
#include "import/gedcom_head.h"
#include "import/gedcom_import.h"
#include "import/gedcom_part.h"
#include "import/import_warnings.h"
#include "import/xref_index.h"
#include "util/ordered_jobs.h"

// One GEDCOM file's reading into a GedcomImport, in passes over the
// file's parts and then over its records. The passes are members of one
// class, as they share its tables, and are defined by job:
//   gedcom_reading.cc      the file split into parts, the parts read, the charset;
//   gedcom_links.cc        RINs, cross-references, families and links;
//   gedcom_individuals.cc  the texts numbered and the individuals placed.

namespace kinspan::gedcom {

// A file whose bytes are all in memory already; they must outlive it.
GedcomFile InMemory(std::string_view bytes);

// A range of the file as read: its bytes and, where the source could not
// lend them, their copy.
struct Range {
  std::string buffer;
  std::string_view bytes;
};

// A FAM record's links as the reading decides them.
struct FamilyLinks {
  std::int32_t husband = 0;
  std::int32_t wife = 0;
  std::vector<std::pair<std::int32_t, int>> children;  // RIN, and the line that made it a child
};

class Reading {
 public:
  Reading(GedcomImport& out, const GedcomReadOptions& options)
      : out_(out), warnings_(out.warnings), options_(options) {
    counts_.most = options.maxRecords;
  }

  // Reads the file into `out`: its status, charset, records and warnings.
  void Run(const GedcomFile& file);

 private:
  // gedcom_reading.cc
  void Fail(std::string error);
  bool Read(const GedcomFile& file, std::uint64_t offset, std::size_t length, Range* range);
  void RunUtf16(const GedcomFile& file);
  int Threads() const;
  bool RecordStartIn(std::uint64_t offset, std::size_t length, std::size_t from,
                     std::uint64_t* start, bool* known);
  bool NextStart(std::uint64_t from, std::uint64_t* start);
  bool ReadHeadRecord(std::uint64_t begin, HeadFacts* head);
  bool SplitIntoParts(std::uint64_t begin);
  template <typename Job>
  bool ForEachPartsBytes(Job job);
  bool ReadParts();
  std::optional<bool> LooksLikeUtf8();
  std::optional<Charset> ChooseCharset(const HeadFacts& head, WarningLog& warnings);
  void GatherRecords();

  // gedcom_links.cc
  void AssignRins();
  void IndexXrefs();
  void ResolvePointers();
  std::int32_t Resolved(const KeptRecord& record, const PointerLine& pointer);
  void ReadFamilies();
  void ReadPeopleLinks();
  bool TakeSpouseSlot(std::int32_t number, std::size_t index, const PointerLine& pointer);
  std::vector<std::vector<std::int32_t>> ChildrenInLinkOrder();
  void LinkChildren(const std::vector<std::vector<std::int32_t>>& children);
  void LinkMarriages();

  // gedcom_individuals.cc
  Status NumberTexts();
  void PlaceIndividuals();
  void MoveToRins(std::vector<IndividualRecord>& table) const;

  // Runs `job` on each part, on the parts' threads.
  template <typename Job>
  void ForEachPart(Job job) {
    if (parts_.size() == 1) return job(parts_[0]);
    RunOrderedJobs(
        parts_.size(), std::min(Threads(), static_cast<int>(parts_.size())), parts_.size(),
        [&](int, std::size_t index) { job(parts_[index]); }, [](std::size_t) { return true; });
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

  GedcomImport& out_;
  WarningLog& warnings_;
  const GedcomReadOptions& options_;
  const GedcomFile* file_ = nullptr;
  RecordCounts counts_;
  bool unicode_ = false;  // UTF-16, or a UTF-8 byte order mark
  std::vector<Part> parts_;
  std::vector<KeptRecord> people_;          // INDI records in file order
  std::vector<KeptRecord> families_;        // FAM records in file order: marriage n - 1
  std::vector<std::int32_t> rins_;          // RIN of people_[i]
  std::vector<std::int32_t> indexOfRin_;    // [rin]: its index in people_, -1 for none
  std::int32_t most_ = 0;                   // the highest RIN
  std::vector<std::size_t> firstPersonOf_;  // [part]: the index in people_ of its first
  XrefIndex rinOf_;                         // INDI xref -> RIN
  XrefIndex familyOf_;                      // FAM xref -> marriage number
  std::vector<FamilyLinks> family_;         // [number - 1]
  std::vector<std::int32_t> firstChildOf_;  // [i]: the marriage of people_[i]'s first FAMC
  // people_[i]'s FAMS marriages: spouses_[spouseStart_[i], spouseStart_[i + 1])
  std::vector<std::uint32_t> spouseStart_;
  std::vector<std::int32_t> spouses_;
};

}  // namespace kinspan::gedcom

#endif  // KINSPAN_IMPORT_GEDCOM_READING_H_
