#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/freed_memory.h"
#include "import/gedcom_reading.h"
#include "import/name_tree.h"

namespace kinspan::gedcom {

namespace {

void NumberTextsOf(const std::vector<std::int32_t>& nodeOf, IndividualRecord& record) {
  auto node = [&](RecordNumber& field) { field = nodeOf[static_cast<std::size_t>(field)]; };
  for (RecordNumber* field :
       {&record.surname, &record.given1, &record.given2, &record.given3, &record.title}) {
    node(*field);
  }
  for (PlaceNames* place :
       {&record.birthPlace, &record.christeningPlace, &record.deathPlace, &record.burialPlace}) {
    for (RecordNumber& level : *place) node(level);
  }
}

}  // namespace

// The name tree of every part's texts, and whether the database may
// hold it.
Status Reading::NumberTexts() {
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
void Reading::PlaceIndividuals() {
  const NameTree& names = out_.records.names;
  ForEachPart([&](Part& part) {
    std::vector<std::int32_t> nodeOf(part.texts.size() + 1, 0);
    for (std::size_t t = 0; t < part.texts.size(); ++t) {
      nodeOf[t + 1] = names.NumberOf(part.texts.texts()[t]);
    }
    part.individuals.ForEach([&](IndividualRecord& record) { NumberTextsOf(nodeOf, record); });
    part.texts = TextPool();
  });
  std::vector<IndividualRecord>& table = out_.records.individuals;
  table.reserve(static_cast<std::size_t>(most_) + 1);
  table.emplace_back();
  // Often enough that the freed and the new do not add up: a sixteenth
  // of the table at most is held twice.
  const std::size_t often =
      std::max<std::size_t>(table.capacity() * sizeof(IndividualRecord) / 16, 1 << 20);
  std::size_t freed = 0;
  for (Part& part : parts_) {
    freed += part.individuals.size() * sizeof(IndividualRecord);
    part.individuals.Drain([&](IndividualRecord&& record) { table.push_back(std::move(record)); });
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

// Moves the record at [i + 1] (people_[i]'s) to [its RIN] in place,
// following each cycle of the moves; the empty places beyond the
// individuals fill the RINs no one took.
void Reading::MoveToRins(std::vector<IndividualRecord>& table) const {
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

}  // namespace kinspan::gedcom
