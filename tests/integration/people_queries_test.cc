// The people queries on the project's sample family, imported from its
// GEDCOM file: --list against the file's individuals, --relate against
// the report of RIN 122.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/names.h"
#include "database/record_count.h"
#include "host/clock.h"
#include "host/memory_file_system.h"
#include "import/import_job.h"
#include "output/capitals.h"
#include "report/relation.h"
#include "shell/headless.h"
#include "tests/support/database_form.h"
#include "text/ascii.h"
#include "text/cp437.h"

namespace kinspan {
namespace {

using Lines = std::vector<std::string>;

const std::string kDir = "C:\\DB\\";

std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// "   122.  Rufus ASHCOMBE Rev. (1826-1888)": the RIN, else 0.
int RinOf(const std::string& line) {
  std::size_t start = line.find_first_not_of(' ');
  std::size_t dot = line.find(".  ", start);
  if (start == std::string::npos || dot == std::string::npos || dot == start) return 0;
  for (std::size_t i = start; i < dot; ++i) {
    if (!IsAsciiDigit(line[i])) return 0;
  }
  return std::stoi(line.substr(start, dot - start));
}

class SampleFamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gedcom = ReadHostFile(KINSPAN_SAMPLE_GEDCOM);
    files.Put("C:\\IN\\FAMILY.GED", gedcom);
    ImportReport imported = ImportGedcomFile(files, "C:\\IN\\FAMILY.GED", "C:\\DB", {});
    ASSERT_TRUE(imported.status.ok()) << imported.status.message();
  }

  int Run(std::vector<std::string> args) {
    args.push_back("--utf8");
    args.push_back(kDir);
    HeadlessOptions options;
    EXPECT_TRUE(ParseHeadlessArguments(args, &options).ok());
    out.str("");
    err.str("");
    return RunHeadless(options, files, clock, out, err);
  }

  std::string gedcom;
  MemoryFileSystem files;
  FixedClock clock{CalendarDate{2, 11, 2024}};
  std::ostringstream out;
  std::ostringstream err;
};

// Each individual of the GEDCOM file as its list line names it: @In@ is
// RIN n; the given names, the surname in capitals (a to z only, as DOS
// had it), the name prefix as the title.
std::map<int, std::string> GedcomNames(const std::string& gedcom) {
  std::map<int, std::string> names;
  int rin = 0;
  for (const std::string& line : SplitLines(gedcom)) {
    if (line.starts_with("0 ")) {
      rin = line.starts_with("0 @I") ? std::stoi(line.substr(4)) : 0;
    } else if (rin != 0 && line.starts_with("1 NAME ")) {
      std::string name = line.substr(7);
      std::size_t slash = name.find('/');
      std::string given = name.substr(0, slash);
      std::string surname = name.substr(slash + 1, name.rfind('/') - slash - 1);
      // The one letter code page 437 lacks; the import writes its base letter.
      if (std::size_t r = surname.find("\xC5\x99"); r != std::string::npos) {
        surname.replace(r, 2, "r");
      }
      // In UTF-8 the surname has its accented capitals, as in the report.
      const std::string cp437 = Utf8ToCp437(surname);
      names[rin] = std::string(TrimTrailingBlanks(given)) + " " +
                   Cp437ToUtf8(SurnameCapitals(MarkedText{cp437, 0, cp437.size()}));
    } else if (rin != 0 && line.starts_with("2 NPFX ")) {
      names[rin] += " " + line.substr(7);
    }
  }
  return names;
}

TEST_F(SampleFamilyTest, ListHoldsTheGedcomIndividualsInRinOrder) {
  const std::map<int, std::string> expected = GedcomNames(gedcom);
  ASSERT_EQ(expected.size(), 359u);
  ASSERT_EQ(Run({"--list"}), 0) << err.str();
  std::map<int, std::string> listed;
  int previous = 0;
  for (const std::string& line : SplitLines(out.str())) {
    const int rin = RinOf(line);
    ASSERT_GT(rin, previous) << line;
    previous = rin;
    std::string text = line.substr(line.find(".  ") + 3);
    listed[rin] = text.substr(0, text.find(" ("));
  }
  EXPECT_EQ(listed, expected);
}

// The sample is the first thing a newcomer reads: no one in it is given
// one name twice ("Ursula Ursula", "Sabina Mabel Sabina").
TEST_F(SampleFamilyTest, NoOneIsGivenTheSameNameTwice) {
  ASSERT_EQ(Run({"--list"}), 0) << err.str();
  for (const std::string& line : SplitLines(out.str())) {
    std::string name = line.substr(line.find(".  ") + 3);
    std::istringstream words(name.substr(0, name.find(" (")));
    std::set<std::string> seen;
    for (std::string word; words >> word;) EXPECT_TRUE(seen.insert(word).second) << line;
  }
}

// One answer of --relate: its first line, the RINs of the first
// relationship's common ancestors and path, and the "Also" lines.
struct Answer {
  std::string heading;
  std::vector<int> common;
  std::vector<int> path;
  Lines also;
  std::string relatedness;
};

std::map<int, Answer> ReadAnswers(const std::string& text) {
  std::map<int, Answer> answers;
  Answer* answer = nullptr;
  std::vector<int>* rins = nullptr;
  for (const std::string& line : SplitLines(text)) {
    if (line.starts_with("RIN ")) {
      answer = &answers[std::stoi(line.substr(4))];
      answer->heading = line;
      rins = nullptr;
    } else if (line.starts_with("Common ancestor")) {
      for (std::size_t at = line.find("RIN "); at != std::string::npos;
           at = line.find(" and RIN ", at + 1)) {
        const std::size_t digits = line.find_first_of("0123456789", at);
        answer->common.push_back(std::stoi(line.substr(digits)));
      }
    } else if (line == "Path:") {
      rins = &answer->path;
    } else if (line.starts_with("Also: ")) {
      answer->also.push_back(line);
      rins = nullptr;
    } else if (line.starts_with("Relatedness: ")) {
      answer->relatedness = line.substr(13);
    } else if (RinOf(line) != 0 && rins != nullptr) {
      rins->push_back(RinOf(line));
    }
  }
  return answers;
}

bool ParentAndChild(const FamilyForm& form, int parent, int child) {
  const IndividualRecord& record = form.Individual(child);
  const MarriageRecord& marriage = form.Marriage(record.parentsMarriage);
  return record.parentsMarriage > 0 && (marriage.husband == parent || marriage.wife == parent);
}

TEST_F(SampleFamilyTest, RelateAgreesWithTheCompleteReportForEveryone) {
  OutputSettings settings;
  settings.databaseDir = kDir;
  settings.individualCount = 359;
  settings.marriageCount = ReadRecordCount(files, kDir, "MARR2.DAT").value_or(0);
  settings.halfBlood = true;
  RelativesTable complete;
  const auto form = FormOf(files, kDir);
  ASSERT_EQ(WalkRelatives(*form, settings, 122, &complete).outcome, ReportOutcome::Written);
  ASSERT_GT(complete.size(), 100u);

  std::string batch;
  for (int rin = 1; rin <= 359; ++rin) batch += std::to_string(rin) + "\n";
  files.Put("C:\\ALL.RIN", batch);
  EXPECT_EQ(Run({"--relate", "122", "--batch", "C:\\ALL.RIN"}), 1);  // not everyone is kin
  EXPECT_EQ(err.str(), "");
  std::map<int, Answer> answers = ReadAnswers(out.str());
  ASSERT_EQ(answers.size(), 359u);

  int byMarriage = 0;
  for (auto& [rin, answer] : answers) {
    SCOPED_TRACE("RIN " + std::to_string(rin) + ": " + answer.heading);
    if (rin == 122) {
      EXPECT_EQ(answer.heading, "RIN 122 and RIN 122 are the same individual");
      continue;
    }
    const ListedRelative* listed = complete.Find(rin);
    if (listed == nullptr) {
      // Not a blood relative: related by one marriage, or not at all.
      if (answer.heading.find(" is the ") != std::string::npos) {
        ++byMarriage;
        EXPECT_EQ(answer.path.front(), 122);
        EXPECT_EQ(answer.path.back(), rin);
      } else {
        EXPECT_EQ(answer.heading,
                  "RIN " + std::to_string(rin) + " is not related by blood to RIN 122");
      }
      continue;
    }
    // The section that lists the relative in the complete report, its
    // code and words.
    std::string title = listed->title;
    title.erase(0, title.find_first_not_of(' '));
    EXPECT_NE(answer.heading.find(" in the complete report of RIN 122: " + title + listed->code +
                                  " ("),
              std::string::npos);
    EXPECT_FALSE(answer.relatedness.empty());

    ASSERT_GE(answer.path.size(), 2u);
    EXPECT_EQ(answer.path.front(), 122);
    EXPECT_EQ(answer.path.back(), rin);
    for (std::size_t i = 1; i < answer.path.size(); ++i) {
      const int from = answer.path[i - 1];
      const int to = answer.path[i];
      EXPECT_TRUE(ParentAndChild(*form, from, to) || ParentAndChild(*form, to, from))
          << from << " and " << to;
    }
    ASSERT_FALSE(answer.common.empty());
    EXPECT_LE(answer.common.size(), 2u);
    EXPECT_NE(std::find(answer.path.begin(), answer.path.end(), answer.common[0]),
              answer.path.end());
  }
  EXPECT_GT(byMarriage, 0);
}

}  // namespace
}  // namespace kinspan
