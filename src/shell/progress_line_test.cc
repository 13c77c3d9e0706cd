#include "shell/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/memory_file_system.h"
#include "shell/headless.h"
#include "tests/support/database_builder.h"

namespace kinspan {
namespace {

TEST(ProgressLineTest, OverwritesItselfAndClearsAtTheEnd) {
  std::ostringstream err;
  {
    ProgressLine progress(err, true, 12);
    progress.Show(9);
    progress.Show(10);
    progress.Clear();
    progress.Clear();  // nothing on the line: nothing to blank
    progress.Show(11);
  }
  EXPECT_EQ(err.str(),
            "\rreport 9 of 12\rreport 10 of 12\r               \r"
            "\rreport 11 of 12\r               \r");
}

TEST(ProgressLineTest, NothingWhenNotATerminalOrForOneReport) {
  struct Case {
    bool shown;
    std::size_t total;
  };
  for (const Case& c : {Case{false, 350}, Case{true, 1}, Case{true, 0}}) {
    std::ostringstream err;
    {
      ProgressLine progress(err, c.shown, c.total);
      progress.Show(1);
      progress.Clear();
    }
    EXPECT_EQ(err.str(), "") << c.shown << " " << c.total;
  }
}

// A batch of three, one line of it skipped: the progress shows only where a
// person watches a terminal that the reports do not go to, and never runs
// into a message.
TEST(ProgressLineTest, AHeadlessBatchShowsItOnlyOnATerminalOfItsOwn) {
  MemoryFileSystem files;
  DatabaseBuilder db;
  db.Person("Ole", "Berg", 'M');
  db.Person("Kim", "Berg", 'F');
  db.WriteTo(files, "C:\\PAF\\");
  files.Put("C:\\RINS.TXT", "1\r\nx\r\n2\r\n");
  FixedClock clock{CalendarDate{3, 7, 1991}};
  struct Case {
    HeadlessTerminals terminals;
    bool toFile;
    bool shown;
  };
  const Case cases[] = {
      {{.out = false, .err = true}, false, true},
      {{.out = true, .err = true}, true, true},
      {{.out = true, .err = true}, false, false},  // it would run into the reports
      {{.out = false, .err = false}, true, false},
  };
  for (const Case& c : cases) {
    for (const char* jobs : {"1", "3"}) {  // written as made, or made at once
      HeadlessOptions options;
      std::vector<std::string> args = {"--jobs", jobs, "--batch", "C:\\RINS.TXT", "C:\\PAF"};
      if (c.toFile) args.insert(args.begin(), {"--output", "C:\\OUT.TXT"});
      ASSERT_TRUE(ParseHeadlessArguments(args, &options).ok());
      std::ostringstream out;
      std::ostringstream err;
      EXPECT_EQ(RunHeadless(options, files, clock, out, err, c.terminals), kHeadlessSomeNotWritten);
      const std::string skipped = "kinspan: C:\\RINS.TXT line 2 skipped: it holds no number: x\n";
      const std::string blank = "\r             \r";
      EXPECT_EQ(err.str(), c.shown ? "\rreport 1 of 3\rreport 2 of 3" + blank + skipped +
                                         "\rreport 3 of 3" + blank
                                   : skipped)
          << c.toFile << " jobs " << jobs;
    }
  }
}

}  // namespace
}  // namespace kinspan
