#include "host/terminal_console.h"

#define NCURSES_WIDECHAR 1

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "host/ascii_glyphs.h"
#include "text/cp437.h"
#include "host/fatal_error.h"
#include "host/frame_diff.h"
#include "host/terminal_restore.h"

namespace kinspan {

namespace {

using std::chrono::milliseconds;

// Output written without a question for a key still shows this often.
constexpr milliseconds kOutputRefreshInterval{30};
// A program that keeps asking for a key with nothing changing on the
// screen is waiting for one (a menu polls in a loop): after this long,
// each question may wait a little for the key, so the wait sleeps in the
// kernel instead of spinning.
constexpr milliseconds kIdleBeforeSleeping{100};
constexpr int kIdleSleepMs = 5;
// WaitKey looks this often whether the terminal is still there.
constexpr int kWaitSliceMs = 250;
// A lone Esc is a key of its own, not the start of a sequence, after this.
constexpr int kEscapeDelayMs = 25;

// Codes for keys that the terminal's description does not name.
constexpr int kPrivateCtrlLeft = 0x7000;
constexpr int kPrivateCtrlRight = 0x7001;

std::array<wchar_t, 256> gGlyphs{};

// A string capability of the terminal, or nullptr.
const char* Capability(const char* name) {
  const char* value = tigetstr(name);
  // curses answers (char*)-1 for a name that is not a string capability.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return nullptr;
  return value;
}

// putp goes through stdio, not through ncurses' own buffer: out at once.
void PutCapability(const char* text) {
  putp(text);
  std::fflush(stdout);
}

// Appends a capability string without its "$<n>" delays.
void AppendCapability(const char* text, std::string* out) {
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      if (const char* end = std::strchr(p, '>')) {
        p = end;
        continue;
      }
    }
    out->push_back(*p);
  }
}

// What puts the terminal back as it was, for a signal handler to write.
std::string ResetSequence(bool cursorStyles) {
  std::string sequence;
  if (cursorStyles) AppendCapability(Capability("Se"), &sequence);
  for (const char* name : {"rmacs", "sgr0", "op", "cnorm", "rmkx"}) {
    AppendCapability(Capability(name), &sequence);
  }
  if (const char* leave = Capability("rmcup")) {
    AppendCapability(leave, &sequence);
  } else if (const char* move = Capability("cup")) {
    // No second screen to leave: go below the picture.
    AppendCapability(tiparm(move, LINES - 1, 0), &sequence);
    sequence += "\r\n";
  }
  return sequence;
}

// Wide characters need a UTF-8 locale; where the environment names none,
// the terminal is taken to speak UTF-8 anyway, as nearly all do.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

// Without a UTF-8 locale curses writes the line-drawing set as the
// terminal's own alternate characters, never as UTF-8.
void UseAsciiGlyphs() { std::setlocale(LC_CTYPE, "C"); }

void PrepareGlyphs() {
  for (int byte = 0; byte < 256; ++byte) {
    auto glyph = static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    // A glyph the locale cannot show one column wide would shift the row.
    gGlyphs[byte] = wcwidth(glyph) == 1 ? glyph : L'?';
  }
}

ColourMode SetUpColours() {
  if (!has_colors() || start_color() != OK) return ColourMode::None;
  ColourMode mode = ColourMode::None;
  if (COLORS >= 16 && COLOR_PAIRS >= PairCount(ColourMode::Sixteen)) {
    mode = ColourMode::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= PairCount(ColourMode::Eight)) {
    mode = ColourMode::Eight;
  } else {
    return ColourMode::None;
  }
  // Pair 0 cannot be set like the others; black on black is what it must be.
  assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  for (int pair = 1; pair < PairCount(mode); ++pair) {
    short foreground = 0;
    short background = 0;
    PairColours(pair, mode, &foreground, &background);
    init_pair(static_cast<short>(pair), foreground, background);
  }
  return mode;
}

// The code curses gives a key the description names `capability`, else
// one of ours; either way the usual sequences of the key are taught too.
int FindKeyCode(const char* capability, std::initializer_list<const char*> sequences,
                int privateCode) {
  int code = 0;
  if (const char* defined = Capability(capability)) code = key_defined(defined);
  for (const char* sequence : sequences) {
    if (code <= 0) code = key_defined(sequence);
  }
  if (code <= 0) code = privateCode;
  for (const char* sequence : sequences) {
    if (key_defined(sequence) == 0) define_key(sequence, code);
  }
  return code;
}

ExtraKeyCodes FindExtraKeys() {
  if (key_defined("\033[Z") == 0) define_key("\033[Z", KEY_BTAB);
  ExtraKeyCodes extra;
  extra.ctrlLeft = FindKeyCode("kLFT5", {"\033[1;5D", "\033[5D", "\033Od"}, kPrivateCtrlLeft);
  extra.ctrlRight = FindKeyCode("kRIT5", {"\033[1;5C", "\033[5C", "\033Oc"}, kPrivateCtrlRight);
  return extra;
}

void DrawCell(const CellChange& change, ColourMode mode, GlyphSet glyphs) {
  CellStyle style = StyleOf(change.cell, mode);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.reverse) attributes |= A_REVERSE;
  // The last cell of the screen reports an error (the cursor cannot move
  // past it) but is drawn.
  if (glyphs == GlyphSet::Ascii) {
    AsciiGlyph glyph = AsciiGlyphOf(change.cell.glyph);
    chtype character = glyph.lineDrawing ? NCURSES_ACS(glyph.character)
                                         : static_cast<unsigned char>(glyph.character);
    mvaddch(change.row - 1, change.column - 1, character | attributes | COLOR_PAIR(style.pair));
    return;
  }
  wchar_t text[2] = {gGlyphs[change.cell.glyph], L'\0'};
  cchar_t character;
  setcchar(&character, text, attributes, style.pair, nullptr);
  mvadd_wch(change.row - 1, change.column - 1, &character);
}

bool InputGone() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

Status TooSmall(int columns, int rows) {
  return Status::Failure("The terminal is " + std::to_string(columns) + "x" +
                         std::to_string(rows) +
                         "; Kinspan needs at least 80 columns and 24 rows.");
}

}  // namespace

TerminalConsole::~TerminalConsole() { Stop(); }

Status TerminalConsole::Start() {
  if (started_) return Status::Ok();
  if (RestorationArmed()) return Status::Failure("Another console holds the terminal.");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return Status::Failure("Kinspan needs a terminal: its input and output are redirected.");
  }
  // Refuse a small terminal before its screen is touched.
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
      (size.ws_col < kScreenColumns || size.ws_row < kShortScreenRows)) {
    return TooSmall(size.ws_col, size.ws_row);
  }

  glyphSet_ = GlyphSetNamed(std::getenv("KINSPAN_GLYPHS"));
  if (glyphSet_ == GlyphSet::Ascii) {
    UseAsciiGlyphs();
  } else {
    UseUtf8Characters();
    PrepareGlyphs();
  }
  SaveTerminalModes();
  // Ours first, so that ncurses leaves these signals to us.
  InstallRestoringSignalHandlers();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen != nullptr) set_term(screen);
  // A terminal that cannot put the cursor anywhere (TERM=dumb) would take
  // keys while showing nothing.
  if (screen == nullptr || Capability("cup") == nullptr) {
    if (screen != nullptr) {
      endwin();
      delscreen(screen);
    }
    RemoveRestoringSignalHandlers();
    RestoreTerminalModes();
    const char* type = std::getenv("TERM");
    return Status::Failure(std::string("Kinspan cannot work with the terminal type \"") +
                           (type ? type : "") + "\".");
  }
  if (LINES < kShortScreenRows || COLS < kScreenColumns) {
    Status status = TooSmall(COLS, LINES);
    endwin();
    delscreen(screen);
    RestoreTerminalModes();
    RemoveRestoringSignalHandlers();
    return status;
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);
  colourMode_ = SetUpColours();
  extraKeys_ = FindExtraKeys();
  cursorStyles_ = Capability("Ss") != nullptr;
  ArmRestoration(ResetSequence(cursorStyles_));

  curses_ = screen;
  started_ = true;
  pendingInput_.reset();
  drawnValid_ = false;
  drawnVisibility_ = -1;
  idleSince_ = Clock::now();
  Refresh();
  return Status::Ok();
}

void TerminalConsole::Stop() {
  if (!started_) return;
  DisarmRestoration();
  if (cursorStyles_) {
    if (const char* reset = Capability("Se")) PutCapability(reset);
  }
  curs_set(1);
  endwin();
  delscreen(static_cast<SCREEN*>(curses_));
  curses_ = nullptr;
  started_ = false;
  RestoreTerminalModes();
  RemoveRestoringSignalHandlers();
}

void TerminalConsole::Changed() {
  ++generation_;
  if (started_ && Clock::now() - lastRefresh_ >= kOutputRefreshInterval) Refresh();
}

void TerminalConsole::Locate(int row, int column) {
  BufferedConsole::Locate(row, column);
  ++generation_;
}

void TerminalConsole::Write(std::string_view cp437) {
  BufferedConsole::Write(cp437);
  Changed();
}

void TerminalConsole::NewLine() {
  BufferedConsole::NewLine();
  Changed();
}

void TerminalConsole::Clear() {
  BufferedConsole::Clear();
  Changed();
}

void TerminalConsole::SetShortScreenLastRow(int row) {
  BufferedConsole::SetShortScreenLastRow(row);
  Changed();
}

void TerminalConsole::SetCursorVisible(bool visible) {
  BufferedConsole::SetCursorVisible(visible);
  ++generation_;
}

void TerminalConsole::SetCursorShape(int startLine, int endLine) {
  BufferedConsole::SetCursorShape(startLine, endLine);
  ++generation_;
}

void TerminalConsole::RestoreScreen(const ScreenBuffer& saved) {
  BufferedConsole::RestoreScreen(saved);
  Changed();
}

void TerminalConsole::Beep() {
  if (started_) beep();
}

void TerminalConsole::Flush() { Refresh(); }

bool TerminalConsole::Refresh() {
  if (!started_) return false;
  if (LINES < kShortScreenRows || COLS < kScreenColumns) {
    DrawTooSmall();
    return false;
  }
  if (drawnValid_ && drawnGeneration_ == generation_) return false;
  // One row short: the screen says which of its last two rows to leave out.
  const bool isShort = LINES < kScreenRows;
  ScreenBuffer shortScreen;
  if (isShort) shortScreen = screen_.ShortScreen();
  const ScreenBuffer& wanted = isShort ? shortScreen : screen_;
  FrameUpdate update = DiffFrames(drawnValid_ ? &drawn_ : nullptr, wanted);
  if (!drawnValid_) {
    erase();
    clearok(curscr, TRUE);
  }
  for (const CellChange& change : update.cells) {
    if (change.row <= LINES) DrawCell(change, colourMode_, glyphSet_);
  }
  const CursorState& cursor = wanted.cursor();
  int visibility = CursorVisibility(cursor);
  if (visibility != drawnVisibility_) {
    // DECSCUSR: 1 blinking block, 3 blinking underline, as the PC had.
    const char* shape = cursorStyles_ && visibility != 0 ? Capability("Ss") : nullptr;
    if (shape != nullptr) PutCapability(tiparm(shape, visibility == 2 ? 1 : 3));
    curs_set(visibility);
    drawnVisibility_ = visibility;
  }
  move(cursor.row - 1, cursor.column - 1);
  refresh();
  drawn_ = wanted;
  drawnValid_ = true;
  drawnGeneration_ = generation_;
  lastRefresh_ = Clock::now();
  return !update.empty();
}

void TerminalConsole::DrawTooSmall() {
  static constexpr char kMessage[] = "Kinspan needs 80 columns and 24 rows: enlarge the terminal.";
  erase();
  mvaddnstr(0, 0, kMessage, COLS);
  refresh();
  drawnValid_ = false;  // all of it again once the terminal is large enough
}

std::optional<TerminalInput> TerminalConsole::ReadInput(int timeoutMs) {
  if (std::optional<TerminalInput> input = pendingInput_) {
    pendingInput_.reset();
    return input;
  }
  timeout(timeoutMs);
  wint_t value = 0;
  int result = get_wch(&value);
  if (result == ERR) return std::nullopt;
  return TerminalInput{result == KEY_CODE_YES, static_cast<std::uint32_t>(value)};
}

KeyCode TerminalConsole::ReadKey(int timeoutMs) {
  // curses has already waited the escape delay for what follows an ESC;
  // the rest of a sequence is waiting or comes as fast as the terminal sends.
  const FollowingInput following = [this] { return ReadInput(kEscapeDelayMs); };
  for (;;) {
    std::optional<TerminalInput> input = ReadInput(timeoutMs);
    if (!input) return kNoKey;
    if (input->isKeyCode && input->value == KEY_RESIZE) {
      drawnValid_ = false;
      Refresh();
    } else if (KeyCode key = ReadTerminalKey(*input, following, extraKeys_, &pendingInput_);
               key != kNoKey) {
      return key;
    }
    timeoutMs = 0;  // take what else is waiting, but wait no longer
  }
}

KeyCode TerminalConsole::PollKey() {
  if (!started_) return kNoKey;
  Refresh();
  Clock::time_point now = Clock::now();
  if (generation_ != polledGeneration_) {
    polledGeneration_ = generation_;
    idleSince_ = now;
  }
  int timeoutMs = now - idleSince_ >= kIdleBeforeSleeping ? kIdleSleepMs : 0;
  KeyCode key = ReadKey(timeoutMs);
  if (key != kNoKey) idleSince_ = Clock::now();
  return key;
}

KeyCode TerminalConsole::WaitKey() {
  if (!started_) throw FatalError("There is no terminal to read a key from.");
  Refresh();
  for (;;) {
    KeyCode key = ReadKey(kWaitSliceMs);
    if (key != kNoKey) {
      idleSince_ = Clock::now();
      return key;
    }
    if (InputGone()) throw FatalError("The terminal has gone away.");
  }
}

}  // namespace kinspan
