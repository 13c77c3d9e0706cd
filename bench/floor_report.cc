// The floor: the plainest program that writes the same bytes as
// `kinspan --rin N DIR` (code page 437 text, CR LF), to hold Kinspan's
// whole-process cost against. It shares no code with Kinspan: it reads the
// three files whole, walks the relatives by the same rules, formats each
// line into one buffer, sorts the index and writes each report once.
//
//   floor_report DIR RIN...                    the reports, in order
//   floor_report [--jobs N] --batch FILE DIR   every RIN of FILE, N at once
//
// It expects a sound database and RINs that name someone; anything else
// is told on standard error and the RIN is left out.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Three data files are loaded into one Database, and a Report turns it into text for one person at
// a time. Report::Write walks down from that person, then climbs one generation at a time, taking
// siblings and their descendants at each step. List is the shared sink: it prints a person, adds
// an index entry, marks them visited and queues them for the next step, so nobody is listed twice.
// Links are numbers inside fixed-size records, checked against the header count and the bytes
// read. With several jobs, RunBatch gives each thread its own Report, while the Database is shared
// and must stay unchanged.
constexpr int kMaxNumber = 32767;
// Record n starts at n times the record size, so real records start at 1 and slot 0 holds the
// header that HeaderCount reads.
constexpr std::size_t kPersonSize = 92;
// Offsets used here: husband at 0, wife at 2, first child at 4, the husband's next marriage at 23
// and the wife's at 25.
constexpr std::size_t kCoupleSize = 28;
constexpr std::size_t kNameSize = 21;
constexpr std::size_t kIndexWidth = 80;  // 79 characters and a zero byte

bool ReadWhole(const std::string& path, std::string* bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    close(fd);
    return false;
  }
  bytes->resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes->size()) {
    const ssize_t got = read(fd, bytes->data() + done, bytes->size() - done);
    // If the file ends before the size fstat gave, the loop stops and the string is cut below to
    // the bytes that arrived.
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  bytes->resize(done);
  return true;
}

// write may take fewer bytes than offered, so the part that went out is dropped and the rest is
// offered again.
bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(1, bytes.data(), bytes.size());
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Little-endian and signed: bytes 02 01 give 258, FF FF give -1. The casts to uint8_t keep a byte
// above 127 from spreading its sign over the high half.
int Number16(const char* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(
      static_cast<std::uint8_t>(p[0]) | (static_cast<std::uint8_t>(p[1]) << 8)));
}

// The count in a file's header: digits after leading blanks, from byte 1.
int HeaderCount(const std::string& file) {
  // A count of 0 makes IsRin and IsCouple refuse every number, so a file this short acts as an
  // empty one.
  if (file.size() < 21) return 0;
  std::size_t i = 1;
  while (i < 11 && file[i] == ' ') ++i;
  long count = 0;
  for (; i < 11 && file[i] >= '0' && file[i] <= '9'; ++i) count = count * 10 + (file[i] - '0');
  // The cap matches the largest value Number16 can return, so a larger count would name records no
  // link can reach.
  return static_cast<int>(std::min<long>(count, kMaxNumber));
}

struct Database {
  std::string names, people, couples;
  // Both limits come from the file headers, not the file sizes, which is why Report checks Held or
  // the record's end as well as the range.
  int highestRin = 0;
  int highestCouple = 0;
};

// ---- The words of the report.

const char* const kFirstOrdinals[] = {
    "",           "First",      "Second",     "Third",     "Fourth",      "Fifth",     "Sixth",
    "Seventh",    "Eighth",     "Ninth",      "Tenth",     "Eleventh",    "Twelvth",   "Thirteenth",
    "Fourteenth", "Fifteenth",  "Sixteenth",  "Seventeenth", "Eighteenth", "Ninteenth",
    "Twentieth"};

// Words up to 80, digits with a suffix above: 42 gives "Forty-Second", 80 "Eightieth", 81 "81st".
std::string Ordinal(int n) {
  if (n < 0) return "";
  if (n <= 20) return kFirstOrdinals[n];
  // The bound is tied to the tables: tens ends at index 7 and round at 8, so 80 works through
  // round, but 81 would read past tens.
  if (n <= 80) {
    const char* const tens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy"};
    const char* const round[] = {"",          "",         "",         "Thirtieth", "Fortieth",
                                 "Fiftieth",  "Sixtieth", "Seventieth", "Eightieth"};
    if (n % 10 == 0) return round[n / 10];
    return std::string(tens[n / 10]) + "-" + kFirstOrdinals[n % 10];
  }
  const int last = n % 10;
  // 11 to 13 are tested before the last digit, so 111 gives "111th" while 121 gives "121st".
  const char* suffix = n % 100 >= 11 && n % 100 <= 13 ? "th"
                       : last == 1                     ? "st"
                       : last == 2                     ? "nd"
                       : last == 3                     ? "rd"
                                                       : "th";
  return std::to_string(n) + suffix;
}

// The prefix for a distance of n generations; the ordinal counts from two below, so 5 gives "Third
// Great Grand".
std::string Generation(int n) {
  if (n <= 1) return "";
  if (n == 2) return "Grand";
  if (n == 3) return "Great Grand";
  // These cases differ from what the last line would build (Ordinal(30) is "Thirtieth"). The
  // titles are part of the output being matched byte for byte, so they can't be folded into the
  // general rule.
  if (n == 32) return "Thirtith Great Grand";
  if (n == 42) return "Fortith Great Grand";
  if (n > 51 && n <= 80) return "";
  return Ordinal(n - 2) + " Great Grand";
}

std::string Removal(int n) {
  const char* const words[] = {"",
                               "Once",
                               "Twice",
                               "Three Times",
                               "Four Times",
                               "Five Times",
                               "Six Times",
                               "Seven Times",
                               "Eight Times",
                               "Nine Times",
                               "Ten Times",
                               "Eleven Times",
                               "Twelve Times",
                               "Thirteen Times",
                               "Fourteen Times",
                               "Fifteen Times",
                               "Sixteen Times",
                               "Seventeen Times",
                               "Eighteen Times",
                               "Ninteen Times",
                               "Twenty Times"};
  // n indexes the table directly, so it must not be negative; CousinTitle passes the size of the
  // difference for that reason.
  if (n <= 20) return words[n];
  return std::to_string(n) + " Times";
}

// The number is separate from the generation because the two directions count differently: at
// generation 4, children pass 4 and get " - 4ggc", while parents pass 2 and get " - 2ggf".
std::string Greats(int generation, int number, const std::string& letter) {
  if (generation <= 1) return " - " + letter;
  if (generation == 2) return " - g" + letter;
  if (generation == 3) return " - gg" + letter;
  return " - " + std::to_string(number) + "gg" + letter;
}

// generation is how far the climb went and depth how far down from the siblings there. The degree
// is the smaller of depth and generation - 1, the removal their difference: 3 and 1 give "First
// Cousins Once Removed", 2 and 3 give "First Cousins Twice Removed".
std::string CousinTitle(int generation, int depth) {
  const int r = generation - depth - 1;
  if (r == 0) return Ordinal(depth) + " Cousins";
  return Ordinal(r > 0 ? depth : generation - 1) + " Cousins " + Removal(r > 0 ? r : -r) +
         " Removed";
}

// Uses the same arithmetic as CousinTitle and must change with it: generation 2, depth 3 gives r =
// -2 and " - 1c2r".
std::string CousinCode(int generation, int depth) {
  const int r = generation - depth - 1;
  if (r == 0) return " - " + std::to_string(depth) + "c";
  if (r > 0) return " - " + std::to_string(depth) + "c" + std::to_string(r) + "r";
  return " - " + std::to_string(generation - 1) + "c" + std::to_string(-r) + "r";
}

// At generation 1 the walk starts from the person's own siblings, so their descendants are nieces
// and nephews; from generation 2 on they are cousins.
std::string NephewTitle(int generation, int depth) {
  if (generation >= 2) return CousinTitle(generation, depth);
  if (depth <= 1) return "Nieces and Nephews";
  return Generation(depth) + " Nieces and Nephews";
}

std::string NephewCode(int generation, int depth) {
  return generation >= 2 ? CousinCode(generation, depth) : Greats(depth, depth, "n");
}

// Generation 1 is the person's own siblings, 2 the parents' siblings; from 4 on the g is counted,
// so 4 gives " - 2gu" or " - 2ga".
std::string SiblingCode(int generation, bool male) {
  if (generation <= 1) return male ? " - b" : " - s";
  const std::string letter = male ? "u" : "a";
  if (generation == 2) return " - " + letter;
  if (generation == 3) return " - g" + letter;
  return " - " + std::to_string(generation - 2) + "g" + letter;
}

// ---- One report.

class Report {
 public:
  // The database and the date are held by reference and must outlive the Report. The arrays have
  // one extra element so that a RIN or couple number indexes them directly. seen_ takes its size
  // from visited_, so visited_ must stay declared first.
  Report(const Database& db, const std::string& date)
      : db_(db), date_(date), visited_(static_cast<std::size_t>(db.highestRin) + 1),
        seen_(visited_.size()),
        seenCouple_(static_cast<std::size_t>(db.highestCouple) + 1) {}

  // The report of `rin` appended to `out`; false when there is none.
  bool Write(int rin, std::string* out);

 private:
  // A record beyond the end of the file reads as zeros, so its links come out as 0, which IsRin
  // and IsCouple reject, and the walk ends there.
  const char* Person(int rin) const {
    const std::size_t at = static_cast<std::size_t>(rin) * kPersonSize;
    return at + kPersonSize <= db_.people.size() ? db_.people.data() + at : kZeros;
  }
  bool Held(int rin) const {
    return (static_cast<std::size_t>(rin) + 1) * kPersonSize <= db_.people.size();
  }
  bool IsRin(int rin) const { return rin >= 1 && rin <= db_.highestRin; }
  bool IsCouple(int n) const { return n >= 1 && n <= db_.highestCouple; }
  // Turns a link that leads to no stored person into 0, so callers need just one test.
  int Recorded(int rin) const { return IsRin(rin) && Held(rin) ? rin : 0; }
  // Numbers outside the database count as visited, which keeps them from being listed and from
  // indexing visited_.
  bool Visited(int rin) const { return rin < 0 || rin > db_.highestRin || visited_[rin] != 0; }
  const char* Couple(int n) const {
    const std::size_t at = static_cast<std::size_t>(n) * kCoupleSize;
    return at + kCoupleSize <= db_.couples.size() ? db_.couples.data() + at : kZeros;
  }
  std::string_view Name(int number) const;
  void NameParts(const char* person, std::string_view parts[5]) const;
  void Line(std::string_view text) {
    out_->append(text);
    out_->append("\r\n");
  }
  // The heading waits for the first person, so a section that finds nobody leaves no trace in the
  // output.
  void Heading() {
    if (!headed_) {
      headed_ = true;
      Line("");
      Centred(title_);
      Line("");
    }
  }
  void Centred(const std::string& text) {
    // Pads to the middle of 80 columns: a title of 8 characters gets 36 blanks. Longer lines are
    // left unpadded.
    if (text.size() > 1 && text.size() < 80) out_->append((80 - text.size()) / 2, ' ');
    Line(text);
  }
  void Start(std::string title) {
    title_ = std::move(title);
    headed_ = false;
    count_ = 0;
  }
  // count_ is left as it is, because Write reads it after End to decide whether a walk goes on.
  void End() {
    if (count_ == 0) return;
    Line("");
    out_->append("There are " + std::to_string(count_));
    // The parents' siblings have the title " Aunts and Uncles", with its own leading blank, since
    // Generation(1) is empty; a second blank is avoided here.
    if (title_.empty() || title_[0] != ' ') out_->push_back(' ');
    Line(title_);
  }
  void List(int rin, const std::string& code, std::vector<int>& to);
  void Siblings(int first, int leaveOut);
  void Children(int parent, const std::string& code, std::vector<int>& to);
  void Descend(const std::vector<int>& from, std::vector<int>& to, const std::string& code);

  // Sized for a person record, the larger of the two kinds, so it can stand in for a couple too.
  static const char kZeros[kPersonSize];
  const Database& db_;
  const std::string& date_;
  std::string* out_ = nullptr;
  std::vector<char> visited_;
  std::vector<int> chain_;
  std::vector<int> marriages_;
  // Stamps of the links passed in the chain being followed.
  std::vector<unsigned> seen_, seenCouple_;
  // Raised before each walk, so marks from earlier walks stop matching and the two arrays need no
  // clearing. Both start at 0, a value no walk uses.
  unsigned stamp_ = 0;
  std::vector<char> index_;  // kIndexWidth bytes an entry
  std::string title_;
  bool headed_ = false;
  int count_ = 0;
};

const char Report::kZeros[kPersonSize] = {};

std::string_view Report::Name(int number) const {
  if (number < 1) return {};
  const std::size_t at = static_cast<std::size_t>(number) * kNameSize;
  if (at + kNameSize > db_.names.size()) return {};
  // The view points into the database's own bytes and lives as long as they do. The text is at
  // most 17 bytes and ends sooner at a zero byte.
  std::string_view text(db_.names.data() + at + 2, 17);
  text = text.substr(0, text.find('\0'));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Surname, three given names and title.
void Report::NameParts(const char* person, std::string_view parts[5]) const {
  for (int k = 0; k < 5; ++k) parts[k] = Name(Number16(person + 2 * k));
}

void AppendUpper(std::string& to, std::string_view text) {
  // Just a to z change; code page 437 letters above 127 pass through as they are.
  for (char c : text) to.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
}

// `from` protects what was there before: `to` may be the whole report so far, whose blanks must
// stay.
void TrimBlanks(std::string& text, std::size_t from) {
  while (text.size() > from && text.back() == ' ') text.pop_back();
}

// "John Henry SMITH Jr" at the end of `to`.
void AppendNameLine(std::string& to, const char* person, const std::string_view parts[5]) {
  const std::size_t from = to.size();
  if (parts[1].empty()) {
    to.append(16, '_');
  } else {
    to.append(parts[1]);
  }
  for (int k : {2, 3}) {
    if (!parts[k].empty()) to.append(" ").append(parts[k]);
  }
  to.push_back(' ');
  AppendUpper(to, parts[0]);
  // The title's number is tested, not its text; if the number leads to an empty name, the blank
  // added here is removed by TrimBlanks.
  if (Number16(person + 8) != 0) to.append(" ").append(parts[4]);
  TrimBlanks(to, from);
}

// "SMITH, John Henry Jr" and the code, as a fixed-width index record.
void AppendIndexEntry(std::vector<char>& index, const char* person,
                      const std::string_view parts[5], std::string_view code) {
  std::string entry;
  AppendUpper(entry, parts[0]);
  entry += parts[1].empty() ? "," : ", ";
  entry.append(parts[1]);
  for (int k : {2, 3}) {
    if (!parts[k].empty()) entry.append(" ").append(parts[k]);
  }
  if (Number16(person + 8) != 0) entry.append(" ").append(parts[4]);
  TrimBlanks(entry, 0);
  entry.append(code);
  // Pads a short entry and cuts a long one to 79, code included, so entries stay exactly
  // kIndexWidth apart once the zero byte is added.
  entry.resize(kIndexWidth - 1, ' ');
  index.insert(index.end(), entry.begin(), entry.end());
  index.push_back('\0');
}

int Year(const char* date) {
  // The year is the top 12 bits of the first two bytes, high byte first: 76 C4 in hex gives 76C,
  // or 1900. Zero means no year.
  return ((static_cast<std::uint8_t>(date[0]) << 8) | static_cast<std::uint8_t>(date[1])) >> 4;
}

// Callers must have checked Visited first: rin indexes visited_ here without a test.
void Report::List(int rin, const std::string& code, std::vector<int>& to) {
  Heading();
  const char* person = Person(rin);
  std::string_view parts[5];
  NameParts(person, parts);
  char number[16];
  std::snprintf(number, sizeof number, "%6d.  ", rin);
  out_->append(number);
  AppendNameLine(*out_, person, parts);
  // Each year has a second date field to fall back on when the first has none. The result prints
  // as "(1732-1799)", "(1732-)" or "(1799)".
  const int birth = Year(person + 11) != 0 ? Year(person + 11) : Year(person + 23);
  const int death = Year(person + 35) != 0 ? Year(person + 35) : Year(person + 47);
  if (birth != 0 || death != 0) {
    out_->append(" (");
    if (birth != 0) out_->append(std::to_string(birth)).append("-");
    if (death != 0) out_->append(std::to_string(death));
    out_->append(")");
  }
  out_->append("\r\n");
  AppendIndexEntry(index_, person, parts, code);
  ++count_;
  visited_[rin] = 1;
  to.push_back(rin);
}

// The chain of sibling links from `first` into chain_, without `leaveOut`;
// it ends outside the database, at a record not held, or where it comes
// back to a child it passed.
void Report::Siblings(int first, int leaveOut) {
  chain_.clear();
  ++stamp_;
  // IsRin must come first, since it guards the index into seen_.
  for (int child = first; IsRin(child) && Held(child) && seen_[child] != stamp_;
       child = Number16(Person(child) + 74)) {
    seen_[child] = stamp_;
    // The one left out is still walked through, so the siblings linked after it are found. Passing
    // 0 leaves nobody out.
    if (child != leaveOut) chain_.push_back(child);
  }
}

// The children of `parent`, marriage by marriage, each marriage's from the
// last sibling link back to the first child.
void Report::Children(int parent, const std::string& code, std::vector<int>& to) {
  const char* person = Person(parent);
  int number = Number16(person + 76);
  if (!IsCouple(number)) return;
  // A couple record carries two next-marriage links, one for each partner; the byte at 10 picks
  // the one that follows this parent.
  const bool husband = person[10] == 'M';
  marriages_.assign(1, number);
  ++stamp_;
  // The first marriage is stamped too, so a list that leads back to it ends.
  seenCouple_[number] = stamp_;
  for (;;) {
    const int next = Number16(Couple(number) + (husband ? 23 : 25));
    if (!IsCouple(next) || seenCouple_[next] == stamp_) break;
    seenCouple_[next] = stamp_;
    marriages_.push_back(next);
    number = next;
  }
  // The marriages are gathered before any children are read because Siblings raises stamp_, which
  // would void the marks in seenCouple_ halfway through the list.
  for (int marriage : marriages_) {
    Siblings(Number16(Couple(marriage) + 4), 0);
    for (auto child = chain_.rbegin(); child != chain_.rend(); ++child) {
      if (!Visited(*child)) List(*child, code, to);
    }
  }
}

// `from` and `to` must be different vectors, as `to` is cleared before `from` is read.
void Report::Descend(const std::vector<int>& from, std::vector<int>& to, const std::string& code) {
  to.clear();
  for (int rin : from) {
    if (IsRin(rin)) Children(rin, code, to);
  }
}

bool Report::Write(int rin, std::string* out) {
  if (!IsRin(rin) || !Held(rin) || Person(rin)[10] == 'D') {
    std::fprintf(stderr, "floor_report: no report for RIN %d\n", rin);
    return false;
  }
  out_ = out;
  // One Report serves many RINs, so visited_ and index_ are reset here; the stamps carry on.
  std::fill(visited_.begin(), visited_.end(), 0);
  index_.clear();
  // Marked at once, so the person is not found again as a child of their parents or through a loop
  // in the links.
  visited_[rin] = 1;
  const char* start = Person(rin);
  std::string_view parts[5];
  NameParts(start, parts);
  AppendIndexEntry(index_, start, parts, " - i");
  std::string title = "Relatives of ";
  AppendNameLine(title, start, parts);
  title += "  " + date_;
  Centred(title);

  std::vector<int> parents{rin}, children, aunts, cousins;
  for (int generation = 1;; ++generation) {
    Start(Generation(generation) + "Children");
    Descend(parents, children, Greats(generation, generation, "c"));
    End();
    parents.swap(children);
    // The walk must end, because a further round needs someone newly visited and the database is
    // finite.
    if (count_ == 0) break;
  }

  children.assign(1, rin);
  for (int generation = 1;; ++generation) {
    Start(Generation(generation) + "Parents");
    const std::string father = Greats(generation, generation - 2, "f");
    const std::string mother = Greats(generation, generation - 2, "m");
    parents.clear();
    for (int child : children) {
      if (!IsRin(child)) continue;
      const int couple = Number16(Person(child) + 78);
      if (!IsCouple(couple)) continue;
      const int husband = Recorded(Number16(Couple(couple)));
      const int wife = Recorded(Number16(Couple(couple) + 2));
      // The heading appears once a parent is recorded, even if both were listed earlier; End then
      // adds no count.
      if (husband != 0 || wife != 0) Heading();
      if (husband != 0 && !Visited(husband)) List(husband, father, parents);
      if (wife != 0 && !Visited(wife)) List(wife, mother, parents);
    }
    End();
    // Without a newly listed parent the climb ends here, before the siblings of this generation
    // are looked at.
    if (count_ == 0) break;

    Start(generation <= 1 ? "Siblings" : Generation(generation - 1) + " Aunts and Uncles");
    aunts.clear();
    for (int child : children) {
      if (!IsRin(child)) continue;
      const int couple = Number16(Person(child) + 78);
      if (!IsCouple(couple)) continue;
      // These are the siblings of the people in `children`, not of the parents just found: the
      // person's own at generation 1, the parents' at 2.
      Siblings(Number16(Couple(couple) + 4), child);
      for (auto sibling = chain_.rbegin(); sibling != chain_.rend(); ++sibling) {
        if (Visited(*sibling)) continue;
        List(*sibling, SiblingCode(generation, Person(*sibling)[10] == 'M'), aunts);
      }
    }
    End();

    for (int depth = 1;; ++depth) {
      Start(NephewTitle(generation, depth));
      Descend(aunts, cousins, NephewCode(generation, depth));
      End();
      aunts.swap(cousins);
      if (count_ == 0) break;
    }
    // The parents just listed become the starting points of the next generation up.
    children.swap(parents);
  }

  // The index: entries compared as bytes over their whole width.
  const std::size_t entries = index_.size() / kIndexWidth;
  std::vector<const char*> order(entries);
  // Pointers are taken after the last entry is added, since growing index_ could move its bytes.
  for (std::size_t i = 0; i < entries; ++i) order[i] = index_.data() + i * kIndexWidth;
  // Entries that compare equal are the same bytes, so the order std::sort leaves them in can't be
  // seen.
  std::sort(order.begin(), order.end(),
            [](const char* a, const char* b) { return std::memcmp(a, b, kIndexWidth) < 0; });
  Line("");
  Line("                                  Index of Names");
  Line("");
  for (const char* entry : order) {
    std::size_t end = kIndexWidth;
    while (end > 0 && (entry[end - 1] == ' ' || entry[end - 1] == '\0')) --end;
    Line(std::string_view(entry, end));
  }
  return true;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return text;
}

// The reports of `rins` on `jobs` threads, written in order; at most
// 4 x jobs reports are held at once.
int RunBatch(const Database& db, const std::vector<int>& rins, int jobs) {
  // Read once, so a batch that runs past midnight carries one date throughout.
  const std::string date = Today();
  const std::size_t window = static_cast<std::size_t>(jobs) * 4;
  std::vector<std::string> slots(window);
  std::vector<char> ready(window, 0);
  std::mutex mutex;
  std::condition_variable changed;
  // `next` counts reports claimed, `written` those output; both are guarded by the mutex, and next
  // never exceeds written + window.
  std::size_t next = 0, written = 0;
  int failures = 0;

  auto work = [&] {
    // Each worker needs its own Report, whose marks and index change during Write.
    Report report(db, date);
    std::unique_lock lock(mutex);
    for (;;) {
      // Report i shares its slot with i - window, so it may be claimed once that one has been
      // written. With 2 jobs the window is 8, and report 8 waits for report 0.
      changed.wait(lock, [&] { return next >= rins.size() || next < written + window; });
      if (next >= rins.size()) return;
      const std::size_t i = next++;
      std::string bytes;
      // The slot's old string is taken over for its capacity, so later reports can reuse the
      // memory.
      bytes.swap(slots[i % window]);
      lock.unlock();
      bytes.clear();
      const bool made = report.Write(rins[i], &bytes);
      lock.lock();
      if (!made) ++failures;
      slots[i % window].swap(bytes);
      // Set for a failed report too, whose bytes are empty; otherwise the writer would wait for
      // that slot for ever.
      ready[i % window] = 1;
      // Workers and the writer wait on the same condition variable, so waking just one could wake
      // the wrong one.
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(jobs));
  for (int j = 0; j < jobs; ++j) threads.emplace_back(work);
  {
    std::unique_lock lock(mutex);
    while (written < rins.size()) {
      changed.wait(lock, [&] { return ready[written % window] != 0; });
      std::string bytes;
      bytes.swap(slots[written % window]);
      ready[written % window] = 0;
      // Workers go on formatting during the write. This slot can't be claimed meanwhile, because
      // `written` has not moved yet.
      lock.unlock();
      if (!WriteAll(bytes)) {
        std::fprintf(stderr, "floor_report: write error\n");
        std::_Exit(1);  // the workers are still running
      }
      lock.lock();
      slots[written % window].swap(bytes);
      ++written;
      changed.notify_all();
    }
  }
  for (std::thread& thread : threads) thread.join();
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int jobs = 1;
  std::string batch;
  int arg = 1;
  // Options come in pairs with their value, and the bound makes sure that the value exists.
  for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
    if (std::strcmp(argv[arg], "--jobs") == 0) {
      jobs = std::max(1, std::atoi(argv[arg + 1]));
    } else if (std::strcmp(argv[arg], "--batch") == 0) {
      batch = argv[arg + 1];
    } else {
      break;
    }
  }
  if (arg >= argc) {
    std::fprintf(stderr, "usage: floor_report [--jobs N] [--batch FILE] DIR [RIN...]\n");
    return 2;
  }
  std::string dir = argv[arg++];
  if (dir.back() != '/') dir += '/';
  Database db;
  if (!ReadWhole(dir + "NAME2.DAT", &db.names) || !ReadWhole(dir + "INDIV2.DAT", &db.people) ||
      !ReadWhole(dir + "MARR2.DAT", &db.couples)) {
    std::fprintf(stderr, "floor_report: cannot read the database in %s\n", dir.c_str());
    return 2;
  }
  db.highestRin = HeaderCount(db.people);
  db.highestCouple = HeaderCount(db.couples);

  std::vector<int> rins;
  // atoi turns text that is no number into 0, which Write refuses and counts as a failure.
  for (; arg < argc; ++arg) rins.push_back(std::atoi(argv[arg]));
  if (!batch.empty()) {
    std::ifstream in(batch);
    // RINs from the file follow those on the command line; reading stops at the first word that is
    // not a number.
    for (int rin = 0; in >> rin;) rins.push_back(rin);
  }
  if (jobs > 1 && rins.size() > 1) return RunBatch(db, rins, jobs);

  const std::string date = Today();
  Report report(db, date);
  // With one thread the reports gather here and go out in one WriteAll, so memory grows with their
  // total size, unlike the bounded window of RunBatch.
  std::string out;
  int failures = 0;
  for (int rin : rins) {
    if (!report.Write(rin, &out)) ++failures;
  }
  if (!WriteAll(out)) return 1;
  return failures == 0 ? 0 : 1;
}
