#include "database/names.h"

#include "database/dates.h"
#include "database/readers.h"
#include "text/ascii.h"

namespace kinspan {
namespace {

// The four place levels: 1 and 2 on `row`, 3 and 4 on the row below, at
// columns 9 and 44.
void ShowPlaces(Console& console, FileSystem& files, const std::string& directory, int row,
                const PlaceNames& place) {
  static constexpr int kOffsets[4][2] = {{0, 9}, {0, 44}, {1, 9}, {1, 44}};
  for (int level = 0; level < 4; ++level) {
    console.Locate(row + kOffsets[level][0], kOffsets[level][1]);
    console.Write(ReadName(files, directory, place[level]));
  }
}

}  // namespace

NameTexts ReadNameTexts(FileSystem& files, const std::string& directory,
                        const IndividualRecord& record) {
  NameTexts names;
  names.surname = ReadName(files, directory, record.surname);
  names.given1 = ReadName(files, directory, record.given1);
  names.given2 = ReadName(files, directory, record.given2);
  names.given3 = ReadName(files, directory, record.given3);
  names.title = ReadName(files, directory, record.title);
  names.hasTitle = record.title != 0;
  return names;
}

std::string IndexName(const NameTexts& names) {
  std::string name = UpperCase(names.surname);
  name += names.given1.empty() ? "," : ", " + names.given1;
  for (const std::string* given : {&names.given2, &names.given3}) {
    if (!given->empty()) name += " " + *given;
  }
  if (names.hasTitle) name += " " + names.title;
  return std::string(TrimTrailingBlanks(name));
}

std::string FormatIndexName(FileSystem& files, const std::string& directory,
                            const IndividualRecord& record) {
  return IndexName(ReadNameTexts(files, directory, record));
}

void ShowIndividualSummary(Console& console, FileSystem& files, const std::string& directory,
                           ColourPair colours, const IndividualRecord& record) {
  SetColours(console, colours);
  auto show = [&](int row, int column, const std::string& text) {
    console.Locate(row, column);
    console.Write(text);
  };
  show(3, 10, ReadName(files, directory, record.surname));
  show(3, 36, ReadName(files, directory, record.given1));
  show(4, 9, ReadName(files, directory, record.given2));
  show(4, 36, ReadName(files, directory, record.given3));
  show(4, 61, ReadName(files, directory, record.title));
  show(3, 59, std::string(1, record.sex));
  show(6, 13, YearText(record.birthDate));
  ShowPlaces(console, files, directory, 7, record.birthPlace);
  show(10, 19, YearText(record.christeningDate));
  ShowPlaces(console, files, directory, 11, record.christeningPlace);
  show(14, 13, YearText(record.deathDate));
  ShowPlaces(console, files, directory, 15, record.deathPlace);
  show(18, 14, YearText(record.burialDate));
  ShowPlaces(console, files, directory, 19, record.burialPlace);
}

}  // namespace kinspan
