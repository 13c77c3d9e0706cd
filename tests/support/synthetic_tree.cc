/*
 * Grows a family tree from one couple, one generation at a time, until the head count is reached
 * or a generation leaves no children. Each pass marries off the current members, adds spouses and
 * children, and hands the children on as the next pass's members. All choices come from one seeded
 * generator, so adding, dropping or reordering a draw changes every tree that follows from it.
 * RINs and marriage numbers are positions in their vectors plus 1, with 0 for none.
 */
#include "tests/support/synthetic_tree.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kinspan {

namespace {

constexpr std::array<const char*, 40> kSurnames = {
    "Abbott", "Baker",  "Carter",  "Dawson", "Ellis",  "Fisher", "Graham", "Hughes",
    "Irwin",  "Jensen", "Keller",  "Lawson", "Mason",  "Nolan",  "Owens",  "Porter",
    "Quinn",  "Reid",   "Sutton",  "Turner", "Upton",  "Vance",  "Walsh",  "Young",
    "Archer", "Booth",  "Conway",  "Doyle",  "Emery",  "Foster", "Gibson", "Harper",
    "Ingram", "Jarvis", "Kendall", "Lowe",   "Murray", "Norris", "Oakley", "Parker"};
constexpr std::array<const char*, 24> kMaleNames = {
    "John",   "William", "Thomas", "James",  "George", "Henry",  "Charles", "Edward",
    "Robert", "Richard", "Joseph", "Samuel", "Walter", "Arthur", "Albert",  "Frank",
    "Hugh",   "Peter",   "Daniel", "Isaac",  "Jacob",  "Owen",   "Ralph",   "Simon"};
constexpr std::array<const char*, 24> kFemaleNames = {
    "Mary",   "Elizabeth", "Sarah",     "Ann",     "Jane",  "Margaret", "Alice", "Emma",
    "Martha", "Hannah",    "Catherine", "Ellen",   "Grace", "Louisa",   "Ruth",  "Agnes",
    "Clara",  "Edith",     "Frances",   "Harriet", "Ida",   "Julia",    "Lydia", "Rose"};

// A small generator of its own, so the tree is the same on every host.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}
  // Steps the state by a fixed odd constant, mixes a copy of it and returns the upper 32 bits. The
  // unsigned arithmetic wraps by definition, so the sequence is the same everywhere.
  std::uint32_t Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }
  // Gives 0 to n - 1; n must be above 0, as it is the divisor.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  // Chance(30) holds for the draws 0 to 29 out of 0 to 99.
  bool Chance(int percent) { return Below(100) < percent; }
  template <std::size_t N>
  const char* Pick(const std::array<const char*, N>& names) {
    return names[static_cast<std::size_t>(Below(static_cast<int>(N)))];
  }

 private:
  std::uint64_t state_;
};

// One born into the family, waiting for the generation's marriages.
struct Member {
  std::int32_t rin;
  std::int32_t parents;  // marriage number
};

// Good for one Build only, since that moves the finished tree out.
class TreeBuilder {
 public:
  // The lower bound of 2 leaves room for the founding couple, so their RINs in Build are never 0.
  TreeBuilder(const SyntheticTreeOptions& options)
      : random_(options.seed),
        limit_(std::clamp<std::int32_t>(options.individuals, 2,
                                        options.beyondPaf ? INT32_MAX - 1 : 32767)) {}

  SyntheticTree Build() {
    std::int32_t founder = AddPerson('M', random_.Pick(kSurnames), 0, true);
    std::int32_t wife = AddPerson('F', random_.Pick(kSurnames), 0, false);
    std::vector<Member> current;
    AddChildren(Marry(founder, wife), 1, 4, &current);
    // A generation in which nobody marries ends the tree below the size asked for.
    for (int generation = 1; !current.empty() && !Full(); ++generation) {
      current = MarryGeneration(current, generation);
    }
    // A member is not moved on return by itself; without std::move the whole tree would be copied.
    return std::move(tree_);
  }

 private:
  bool Full() const { return static_cast<std::int32_t>(tree_.families.people.size()) >= limit_; }

  // The reference lasts only until the next AddPerson, which may reallocate the vector.
  PafPerson& PersonOf(std::int32_t rin) {
    return tree_.families.people[static_cast<std::size_t>(rin - 1)];
  }

  // 0 when the tree is full.
  std::int32_t AddPerson(char sex, const std::string& surname, int generation, bool bornIn) {
    // Tested before any draw or change, so a refused person leaves no trace in the tree or the
    // generator.
    if (Full()) return 0;
    PafPerson person;
    person.sex = sex;
    person.surname = surname;
    person.given1 = sex == 'M' ? random_.Pick(kMaleNames) : random_.Pick(kFemaleNames);
    if (random_.Chance(30)) {
      person.given2 = sex == 'M' ? random_.Pick(kMaleNames) : random_.Pick(kFemaleNames);
    }
    // Generation 3 is born from 1575 to 1584. Generations start 25 years apart and spread over 10,
    // so they never overlap.
    int born = 1500 + 25 * generation + random_.Below(10);
    // Values in braces are evaluated left to right, so the month is drawn before the day on every
    // compiler. Days stop at 28 to suit every month.
    person.birth =
        DateParts{born, 1 + random_.Below(12), 1 + random_.Below(28), DateQualifier::Plain};
    if (random_.Chance(60))
      person.death = DateParts{born + 40 + random_.Below(40), 0, 0, DateQualifier::Plain};
    // People, generation and bornIn grow together; all three are read with the same index, RIN -
    // 1.
    tree_.families.people.push_back(std::move(person));
    tree_.generation.push_back(generation);
    tree_.bornIn.push_back(bornIn);
    tree_.generations = std::max(tree_.generations, generation + 1);
    return static_cast<std::int32_t>(tree_.families.people.size());
  }

  // Takes the couple in either order: with a = 12 a woman and b = 13 a man, the husband is 13 and
  // the wife 12. The two must be of different sex. Returns the new marriage's number.
  std::int32_t Marry(std::int32_t a, std::int32_t b) {
    PafMarriage marriage;
    marriage.husband = PersonOf(a).sex == 'M' ? a : b;
    marriage.wife = marriage.husband == a ? b : a;
    tree_.families.marriages.push_back(std::move(marriage));
    return static_cast<std::int32_t>(tree_.families.marriages.size());
  }

  void AddChildren(std::int32_t marriage, int generation, int count, std::vector<Member>* members) {
    // A copy, because AddPerson below may reallocate the people and leave a reference dangling.
    const std::string surname =
        PersonOf(tree_.families.marriages[static_cast<std::size_t>(marriage - 1)].husband).surname;
    for (int i = 0; i < count; ++i) {
      std::int32_t child = AddPerson(random_.Chance(50) ? 'M' : 'F', surname, generation, true);
      // The tree is full; the marriage keeps the children it has, perhaps none.
      if (child == 0) return;
      tree_.families.marriages[static_cast<std::size_t>(marriage - 1)].children.push_back(child);
      members->push_back({child, marriage});
    }
  }

  // A later member of the generation with other parents and of the other
  // sex, not yet married: mostly a first or second cousin.
  std::size_t FindCousin(const std::vector<Member>& members, const std::vector<bool>& married,
                         std::size_t i) {
    const char sex = PersonOf(members[i].rin).sex;
    // Looks at no more than the next 11 members, which keeps the search short in a large
    // generation. Earlier members have had their turn already. Generation 1 shares one set of
    // parents, so nobody is found there; the result is then members.size().
    for (std::size_t j = i + 1; j < std::min(members.size(), i + 12); ++j) {
      if (!married[j] && members[j].parents != members[i].parents &&
          PersonOf(members[j].rin).sex != sex) {
        return j;
      }
    }
    return members.size();
  }

  std::vector<Member> MarryGeneration(const std::vector<Member>& members, int generation) {
    std::vector<Member> next;
    std::vector<bool> married(members.size(), false);
    for (std::size_t i = 0; i < members.size() && !Full(); ++i) {
      // About 22 in 100 stay single. Someone already taken as a cousin is passed over without a
      // draw.
      if (married[i] || !random_.Chance(78)) continue;
      married[i] = true;
      const std::int32_t rin = members[i].rin;
      const char otherSex = PersonOf(rin).sex == 'M' ? 'F' : 'M';
      std::int32_t spouse = 0;
      if (random_.Chance(4)) {
        std::size_t j = FindCousin(members, married, i);
        if (j < members.size()) {
          married[j] = true;
          spouse = members[j].rin;
          ++tree_.cousinMarriages;
        }
      }
      // Also reached when a cousin was wanted but none was found. The newcomer shares the
      // generation but is not born into the family.
      if (spouse == 0) spouse = AddPerson(otherSex, random_.Pick(kSurnames), generation, false);
      if (spouse == 0) break;
      AddChildren(Marry(rin, spouse), generation + 1, 1 + random_.Below(4), &next);
      // The second spouse always comes from outside, and the children of both marriages join the
      // same next generation.
      if (random_.Chance(8)) {
        std::int32_t second = AddPerson(otherSex, random_.Pick(kSurnames), generation, false);
        if (second == 0) break;
        AddChildren(Marry(rin, second), generation + 1, 1 + random_.Below(2), &next);
        ++tree_.secondMarriages;
      }
    }
    return next;
  }

  Random random_;
  std::int32_t limit_;
  SyntheticTree tree_;
};

}  // namespace

// Returns the lowest RIN that fits: of 11 generations, the middle is number 5. Falls back to
// founder 1 when nobody does, as in a tree of just the two founders.
std::int32_t SyntheticTree::MiddleGenerationRin() const {
  const int middle = generations / 2;
  std::vector<bool> hasChildren(families.people.size() + 1, false);
  for (const PafMarriage& marriage : families.marriages) {
    if (marriage.children.empty()) continue;
    // This table is indexed by RIN itself, so a missing spouse marks the unused slot 0.
    hasChildren[static_cast<std::size_t>(marriage.husband)] = true;
    hasChildren[static_cast<std::size_t>(marriage.wife)] = true;
  }
  for (std::size_t i = 0; i < families.people.size(); ++i) {
    if (bornIn[i] && generation[i] == middle && hasChildren[i + 1]) {
      return static_cast<std::int32_t>(i + 1);
    }
  }
  return 1;
}

SyntheticTree BuildSyntheticTree(const SyntheticTreeOptions& options) {
  return TreeBuilder(options).Build();
}

// Only the families are written; the generation numbers and marriage counts exist in memory alone.
Status WriteSyntheticTree(FileSystem& files, const std::string& directory,
                          const SyntheticTree& tree) {
  return WritePafFamilies(files, directory, tree.families);
}

}  // namespace kinspan
