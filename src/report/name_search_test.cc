#include "report/name_search.h"

#include <gtest/gtest.h>

#include "report/privacy.h"

namespace kinspan {
namespace {

NameTexts Names(const std::string& given, std::string surname, std::string title = "") {
  NameTexts names;
  std::string* slots[] = {&names.given1, &names.given2, &names.given3};
  std::size_t slot = 0;
  for (std::size_t at = 0; at < given.size() && slot < 3;) {
    std::size_t end = std::min(given.find(' ', at), given.size());
    *slots[slot++] = given.substr(at, end - at);
    at = end + 1;
  }
  names.surname = std::move(surname);
  names.hasTitle = !title.empty();
  names.title = std::move(title);
  return names;
}

// A form of one individual with these names, each its own node.
FamilyForm FormOfOne(const NameTexts& names) {
  FamilyForm::Table<NameRecord> nodes;
  nodes.records.resize(1);
  auto node = [&](const std::string& text, bool present) -> RecordNumber {
    if (!present) return 0;
    NameRecord record;
    record.text = text;
    nodes.records.push_back(record);
    return static_cast<RecordNumber>(nodes.records.size() - 1);
  };
  FamilyForm::Table<IndividualRecord> people;
  people.records.resize(2);
  IndividualRecord& person = people.records[1];
  person.given1 = node(names.given1, !names.given1.empty());
  person.given2 = node(names.given2, !names.given2.empty());
  person.given3 = node(names.given3, !names.given3.empty());
  person.surname = node(names.surname, !names.surname.empty());
  person.title = node(names.title, names.hasTitle);
  return FamilyForm(std::move(people), {}, std::move(nodes));
}

// MatchNames, and the same match from the numbers of a form's names (as
// stored, and as the living are shown), which must always agree.
NameMatch MatchEveryWay(const NameQuery& query, const NameTexts& names) {
  const NameMatch match = MatchNames(query, names);
  const FamilyForm form = FormOfOne(names);
  const FormNameQuery byNumbers(query, form);
  EXPECT_EQ(byNumbers.Match(form.Individual(1), false), match);
  EXPECT_EQ(byNumbers.Match(form.Individual(1), true), MatchNames(query, LivingNames(names)));
  return match;
}

TEST(NameSearchTest, WordsMatchTheStartsOfDifferentNames) {
  struct Case {
    const char* text;
    bool soundex;
    NameTexts names;
    NameMatch match;
  } cases[] = {
      {"rufus ashcombe", false, Names("Rufus", "Ashcombe"), NameMatch::Full},
      {"ASH ru", false, Names("Rufus", "Ashcombe"), NameMatch::Full},  // any order, any case
      {"ash", false, Names("Rufus", "Ashcombe"), NameMatch::Partial},
      {"rufus ashcombe", false, Names("Rufus Henry", "Ashcombe"), NameMatch::Partial},
      {"rufus rev ashcombe", false, Names("Rufus", "Ashcombe", "Rev."), NameMatch::Full},
      {"rev", false, Names("Rufus", "Ashcombe", "Rev."), NameMatch::Partial},
      {"rufus", false, Names("Rufus", "Ashcombe", "Rev."), NameMatch::Partial},
      {"buren", false, Names("Martin", "van Buren"), NameMatch::Partial},  // a word of a name
      {"henry viii", false, Names("Henry", "Tudor", "King Henry VIII"), NameMatch::Partial},
      // One name per word: "jo" must take Joseph so that "john" has John.
      {"jo john", false, Names("John Joseph", "Smith"), NameMatch::Partial},
      {"ashcombe ashcombe", false, Names("Rufus", "Ashcombe"), NameMatch::None},
      {"rufus ashcombe x", false, Names("Rufus", "Ashcombe"), NameMatch::None},
      {"ufus", false, Names("Rufus", "Ashcombe"), NameMatch::None},  // the start only
      {"rufusa", false, Names("Rufus", "Ashcombe"), NameMatch::None},
      {"   ", false, Names("Rufus", "Ashcombe"), NameMatch::None},
      // Accents folded on both sides: é is 0x82, ë 0x89, É 0x90.
      {"renee", false,
       Names("Ren\x82"
             "e",
             "Ellerby"),
       NameMatch::Partial},
      {"REN\x90"
       "E",
       false,
       Names("Ren\x82"
             "e",
             "Ellerby"),
       NameMatch::Partial},
      {"zoe ellerby", false, Names("Zo\x89", "Ellerby"), NameMatch::Full},
      // Soundex: the surname only, prefixes still count.
      {"rupert", true, Names("Ann", "Robert"), NameMatch::Partial},
      {"rupert", false, Names("Ann", "Robert"), NameMatch::None},
      {"ann ashcraft", true, Names("Ann", "Ashcroft"), NameMatch::Full},
      {"tymczak", true, Names("Ann", "Tymczack"), NameMatch::Partial},
      {"honeyman", true, Names("Ann", "Heneman"), NameMatch::Partial},
      {"pfister", true, Names("Ann", "Fister"), NameMatch::None},   // P236 and F236
      {"rupert", true, Names("Robert", "Smith"), NameMatch::None},  // a given name
      {"ann", true, Names("Ann", "Smith"), NameMatch::Partial},
      {"living smith", false, Names("Ann", "Smith"), NameMatch::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchEveryWay(MakeNameQuery(c.text, c.soundex), c.names), c.match)
        << "\"" << c.text << "\" against " << c.names.given1 << " " << c.names.surname;
  }
}

TEST(NameSearchTest, NoNamesMatchNothing) {
  EXPECT_EQ(MatchEveryWay(MakeNameQuery("a", false), NameTexts{}), NameMatch::None);
  // A title number whose text is empty is no name to match.
  NameTexts names = Names("Ann", "Smith");
  names.hasTitle = true;
  EXPECT_EQ(MatchEveryWay(MakeNameQuery("ann smith x", false), names), NameMatch::None);
}

}  // namespace
}  // namespace kinspan
