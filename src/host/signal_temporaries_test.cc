/*
 * Raises signals in forked children and judges them by their wait status and by the files they
 * leave. One test runs the same steps under both sets of handlers, with one temporary renamed and
 * released and another still live; the other starts from an ignored SIGINT. The children report a
 * failed step through a distinct exit code, since an assertion made there would not reach the
 * parent's results.
 */
#include "host/signal_temporaries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "host/terminal_restore.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

// Runs `body` in a child process and returns its wait status.
template <typename Body>
int InChild(Body body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    // _exit skips destructors and exit handlers, so the child does not clean up objects it shares
    // by fork, such as the parent's TempDir.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// The headless program's handlers and the terminal's alike.
TEST(SignalTemporariesTest, AnEndingSignalRemovesTheLiveTemporariesAndEndsTheProgram) {
  TempDir work;
  struct Case {
    const char* handlers;
    void (*install)();
    int signal;
  };
  const Case cases[] = {{"headless", InstallTemporaryRemovingSignalHandlers, SIGINT},
                        {"headless", InstallTemporaryRemovingSignalHandlers, SIGTERM},
                        {"headless", InstallTemporaryRemovingSignalHandlers, SIGHUP},
                        {"terminal", InstallRestoringSignalHandlers, SIGINT},
                        {"terminal", InstallRestoringSignalHandlers, SIGTERM}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.handlers << " " << c.signal);
    const int signal = c.signal;
    const std::string forgotten = work.prefix() + "forgotten";
    const int status = InChild([&] {
      c.install();
      {
        std::string pattern = forgotten + ".XXXXXX";
        // This object goes out of scope before the signal, which frees its slot; the file under
        // its new name must then survive.
        SignalSafeTemporary renamed;
        if (renamed.Create(&pattern, O_CLOEXEC) < 0) _exit(3);
        if (rename(pattern.c_str(), forgotten.c_str()) != 0) _exit(4);
      }
      std::string pattern = work.prefix() + "live.XXXXXX";
      SignalSafeTemporary live;
      if (live.Create(&pattern, O_CLOEXEC) < 0) _exit(3);
      raise(signal);
      _exit(6);  // not reached: the signal ends the child
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(work.path())) {
      left.push_back(entry.path().filename().string());
    }
    // The live temporary is gone although its destructor never ran, so the handler must have
    // removed it.
    EXPECT_EQ(left, (std::vector<std::string>{"forgotten"}));
    // The next case lists the same directory and expects a single file again.
    std::filesystem::remove(forgotten);
  }
}

TEST(SignalTemporariesTest, AnIgnoredSignalStaysIgnored) {
  TempDir work;
  const int status = InChild([&] {
    std::signal(SIGINT, SIG_IGN);
    InstallTemporaryRemovingSignalHandlers();
    std::string pattern = work.prefix() + "live.XXXXXX";
    SignalSafeTemporary live;
    if (live.Create(&pattern, O_CLOEXEC) < 0) _exit(3);
    raise(SIGINT);
    // Reached because the ignored raise returns; 0 means the temporary is still there, 7 that a
    // handler removed it.
    _exit(access(pattern.c_str(), F_OK) == 0 ? 0 : 7);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kinspan
