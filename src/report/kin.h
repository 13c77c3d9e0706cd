#ifndef KINSPAN_REPORT_KIN_H_
#define KINSPAN_REPORT_KIN_H_

#include <cstdint>
#include <string>
#include <vector>

#include "database/family_form.h"
#include "host/clock.h"
#include "host/console.h"
#include "host/status.h"
#include "output/report_sink.h"
#include "report/output_settings.h"
#include "report/report_workspace.h"
#include "report/vocabulary.h"

namespace kinspan {

// The outside world one report uses, lent by the caller for the run.
struct ReportTargets {
  Console& console;  // the screen, and the key that abandons the report
  // The database, one state of it for the whole report.
  const FamilyForm& form;
  Clock& clock;  // the date in the title
  // Where the report goes besides the screen: the printer or the report
  // file, as the settings' destination says; none when it is the screen.
  ReportSink* output = nullptr;
  // When set, receives every event of the report as well.
  ReportSink* observer = nullptr;
  // Whether the report is drawn on the console; a run with no screen
  // (headless) draws nothing there. With no screen, no output and no
  // observer nothing is formatted at all: only the walk runs.
  bool screen = true;
  // When set, keeps the first record the walk looked for that the header
  // counts but its file does not hold (see FamilyForm::TryIndividual).
  Status* unread = nullptr;
};

enum class ReportOutcome {
  Written,           // the whole report and its index
  Abandoned,         // a key was pressed; no index
  Deleted,           // the starting individual's record is deleted
  NoSuchIndividual,  // the starting RIN is not in the database
  Failed,            // the report file or the printer failed
};

struct ReportResult {
  ReportOutcome outcome = ReportOutcome::Written;
  // For Deleted, NoSuchIndividual and Failed: the one-line message, which
  // the report has also shown on row 23 and waited for a key after.
  std::string message;
};

// One flag per RIN: set once the individual is listed (the starting
// individual before anything), so nobody is listed twice. At most the
// database's highest number + 1 flags (32,767 + 1 for the PAF files)
// whatever a damaged header claims; a RIN beyond them counts as listed.
class VisitedFlags {
 public:
  VisitedFlags(std::int32_t individualCount, std::int32_t highestNumber);
  bool IsSet(std::int32_t rin) const;
  void Set(std::int32_t rin);
  void Clear();
  std::int32_t highestRin() const { return static_cast<std::int32_t>(flags_.size()) - 1; }

 private:
  std::vector<std::uint8_t> flags_;
};

// How the walk reached a listed relative from the individual `from`,
// listed before it or the starting individual.
enum class KinLink {
  Child,    // a child of `from`
  Parent,   // the father or mother of `from`
  Sibling,  // a child of the marriage `from` is a child of
  HalfSibling,  // a child of another marriage of `from`, an ancestor
};

// One relative as the walk lists it.
struct ListedRelative {
  std::int32_t rin = 0;
  std::string title;  // the section's title as SectionTitle gives it
  std::string code;   // the index code: " - 2c2r"
  KinLink link = KinLink::Child;
  std::int32_t from = 0;
  // For a Sibling: the parents it shares with `from`, 0 for one the
  // marriage does not name or the database does not hold.
  std::int32_t father = 0;
  std::int32_t mother = 0;
};

// Told of every relative as the walk lists it, in the report's order.
class KinObserver {
 public:
  KinObserver() = default;
  KinObserver(const KinObserver&) = delete;
  KinObserver& operator=(const KinObserver&) = delete;
  virtual ~KinObserver() = default;
  virtual void Listed(const ListedRelative& relative) = 0;
  // With half-blood relatives: `ancestor` joins the ancestors whose
  // parents are sought, as a parent of `child` (an ancestor or the
  // starting individual), whether or not it was listed there.
  virtual void Sought(std::int32_t ancestor, std::int32_t child) {
    (void)ancestor;
    (void)child;
  }
};

// Whether a report can start from `rin`: outcome Written, with its record
// read into *record, when it can; else NoSuchIndividual or Deleted with
// the one-line message, which is also shown on the message row of
// `console` and waited for a key after.
ReportResult CheckStartingIndividual(Console& console, const FamilyForm& form,
                                     std::int32_t individualCount, std::int32_t rin,
                                     IndividualRecord* record);

// The relatives report of one starting individual: the title, the
// descendants generation by generation, then each ancestor generation with
// its brothers and sisters and their descendants, and the index of names.
// Every individual is listed once, at the first step that reaches it. The
// settings and the workspace are the caller's, lent for the run; the
// generation lists and index entries live in the workspace, the engine
// owns only its flags, and it frees the index's array again. Nothing is
// written to the database directory. A key pressed during
// the walk abandons the report before its index. Throws FatalError when
// the index cannot be built or sorted. `observer`, when given, is told of
// each relative listed.
ReportResult RunRelativesReport(const ReportTargets& targets, std::int32_t startRin,
                                const OutputSettings& settings, ReportWorkspace& workspace,
                                KinObserver* observer = nullptr);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_KIN_H_
