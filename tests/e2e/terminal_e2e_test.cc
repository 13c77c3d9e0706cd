// What the terminal sends and what it can show.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

// Alt+x reaches the program as ESC x: one key that no menu acts on, not
// the Esc that leaves a menu (and saves the printer settings).
TEST(TerminalE2eTest, AltLetterIsNotEscInAnyMenu) {
  TempDir work;
  TmuxSession tmux;
  std::string database = work.prefix() + "db";
  WriteDatabase(database);
  Launch(tmux, ShellQuote(database));
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
  tmux.Press("2");
  ASSERT_TRUE(tmux.WaitFor("Present values:"));
  tmux.Press("M-x");
  tmux.Press("4");  // still the printer menu: the next choice is taken
  ASSERT_TRUE(tmux.WaitFor("Number of lines for top margin:"));
  EXPECT_FALSE(std::filesystem::exists(database + "/KINSPN.CFG"));
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForGone("Number of lines for top margin:"));
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));

  tmux.Press("M-x");
  tmux.Press("M-1");
  tmux.Press("M-Enter");
  tmux.Press("1");
  ASSERT_TRUE(tmux.WaitFor("Which RIN?"));
  EXPECT_FALSE(std::filesystem::exists(database + "/KINSPN.CFG"));
}

// A terminal that cannot put the cursor anywhere would show nothing of
// the program while it takes keys: refused like an unknown type.
TEST(TerminalE2eTest, TerminalsThatCannotPlaceTheCursorAreRefused) {
  TempDir work;
  TmuxSession tmux;
  for (const char* type : {"dumb", "no-such-terminal"}) {
    tmux.Run("clear");
    tmux.Run(std::string("TERM=") + type + " " + ShellQuote(kBinary) + " " +
             ShellQuote(work.prefix()) + "; echo \"kinspan-exit=$?\"");
    ASSERT_TRUE(tmux.WaitFor("kinspan-exit=1")) << type;
    EXPECT_TRUE(tmux.WaitFor(std::string("Kinspan cannot work with the terminal type \"") + type +
                             "\"."));
  }
}

// Nothing goes out as UTF-8. tmux's capture shows a cell of the
// line-drawing set by its VT100 letter: l q k for the corners and line of
// either frame, x for its sides, a for the shaded backdrop.
TEST(TerminalE2eTest, AsciiGlyphsDrawFramesWithTheLineDrawingSet) {
  TempDir work;
  TmuxSession tmux;
  tmux.Run("KINSPAN_GLYPHS=ascii " + ShellQuote(kBinary) + " " +
           ShellQuote(work.prefix() + "no-such-directory") + "; echo \"kinspan-exit=$?\"");
  ASSERT_TRUE(tmux.WaitFor("does not exist."));
  tmux.Press("x");
  ASSERT_TRUE(tmux.WaitFor("Where is the PAF database located?"));
  std::vector<std::string> rows = tmux.Capture();
  EXPECT_EQ(rows[0], Repeat("a", 80)) << tmux.Dump();
  EXPECT_EQ(Columns(rows[10], 20, 39), "l Where is the PAF database located? qk");
  EXPECT_EQ(Columns(rows[11], 20, 39), "x " + Padded("1.  A:") + " x");
  EXPECT_EQ(Columns(rows[16], 20, 39),
            "m" + Repeat("q", 7) + " <Character> ^ v or <qj" + Repeat("q", 7) + "j");
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
}

}  // namespace
}  // namespace kinspan
