/*
 * Raises each of the four signals in a forked child, so that the test itself survives, and checks
 * how the child ended. The files left on disk show what the handler removed, and one byte through
 * a pipe shows that the earlier handler ran.
 */
#include "host/signal_cleanup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

int gMarker = -1;

// Stands for the terminal's restoring handler, which was there first.
void EarlierHandler(int signal) {
  const char byte = 'r';
  ssize_t ignored = write(gMarker, &byte, 1);
  (void)ignored;
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

// In a child: the earlier handler, the work files registered (the second
// one let go again), then the signal. Returns how the child ended.
int SignalledChild(const TempDir& dir, int signal, int marker) {
  pid_t pid = fork();
  if (pid == 0) {
    // SIGQUIT dumps core by default; the zero limit prevents the core file.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    gMarker = marker;
    struct sigaction earlier {};
    earlier.sa_handler = EarlierHandler;
    // This must precede the first registration, which records the handler it finds as the one to
    // call afterwards.
    sigaction(signal, &earlier, nullptr);
    // The directory takes the earlier slot, so removal in plain slot order would fail on it while
    // KS.IDX is inside.
    SignalCleanup directory(dir.prefix() + "tmp", true);
    SignalCleanup file(dir.prefix() + "tmp/KS.IDX", false);
    { SignalCleanup kept(dir.prefix() + "KEPT.DAT", false); }
    raise(signal);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(SignalCleanupTest, ASignalRemovesWhatIsRegisteredThenTakesItsCourse) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    TempDir dir;
    fs::create_directory(dir.prefix() + "tmp");
    std::ofstream(dir.prefix() + "tmp/KS.IDX") << "x";
    std::ofstream(dir.prefix() + "KEPT.DAT") << "x";
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    int status = SignalledChild(dir, signal, pipeEnds[1]);
    // With the parent's write end open, a child that wrote nothing would leave the read below
    // waiting forever instead of returning 0.
    close(pipeEnds[1]);
    char byte = 0;
    EXPECT_EQ(read(pipeEnds[0], &byte, 1), 1) << "the earlier handler was not called";
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_FALSE(fs::exists(dir.prefix() + "tmp")) << signal;
    EXPECT_TRUE(fs::exists(dir.prefix() + "KEPT.DAT")) << signal;
  }
}

}  // namespace
}  // namespace kinspan
