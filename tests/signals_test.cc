// Signals during a session whose standard output is a pipe: the signals
// that end the run reset the attributes and give 128 + the signal as the
// exit status; Ctrl-Z stops the program as usual and adds nothing to the
// output, nor does the continuation; a signal ignored at start stays
// ignored.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <string_view>

#include "screenbytes.h"
#include "session.h"

namespace {

using namespace screenbytes;

// The calculator with a pipe at its standard input and one at its
// standard output, driven a step at a time.
class running {
 public:
  // ignored, when not 0, is a signal ignored from the start of the run.
  // The program runs in a process group of its own, so that Ctrl-Z stops
  // it however the test itself was started.
  explicit running(int ignored = 0) {
    session::launch how;
    how.owngroup = true;
    how.ignoredsignal = ignored;
    how.stderrtonull = true;
    session::process p = session::start(how);
    pid_ = p.pid;
    in_ = p.in;
    out_ = p.out;
  }
  ~running() {
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  running(const running&) = delete;
  running& operator=(const running&) = delete;

  // Reads standard output until it ends with ending; false after 20 s.
  bool readuntil(std::string_view ending) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!out.ends_with(ending)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[4096];
      ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) return false;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }

  void signal(int s) { ::kill(pid_, s); }

  // Waits for the program to stop; false when it ends instead, or has not
  // stopped after 20 s.
  bool stopped() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      int w = 0;
      pid_t done = ::waitpid(pid_, &w, WUNTRACED | WNOHANG);
      if (done == pid_) {
        if (!WIFSTOPPED(w)) reaped_ = true;
        return WIFSTOPPED(w);
      }
      if (done < 0) return false;
      ::poll(nullptr, 0, 10);
    }
    return false;
  }

  void give(std::string_view input) {
    EXPECT_EQ(::write(in_, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  }

  // The rest of the output and the exit status; -1 when the program did
  // not exit of itself (a signal killed it).
  int end() {
    ::close(in_);
    in_ = -1;
    readuntil("\x01never");  // to the end of the stream
    reaped_ = true;
    return session::reap(pid_);
  }

  std::string out;

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  bool reaped_ = false;
};

TEST(Signals, EndingSignalsResetTheAttributesAndGive128PlusTheSignal) {
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(::strsignal(s));
    running r;
    ASSERT_TRUE(r.readuntil(mainmenu()));
    r.signal(s);
    EXPECT_EQ(r.end(), 128 + s);
    EXPECT_EQ(r.out, mainmenu() + reset() + "\r\n");
  }
}

// On a pipe the bytes are those of a run that was never stopped.
TEST(Signals, StopAndContinueAddNothingToAPipe) {
  running r;
  ASSERT_TRUE(r.readuntil(mainmenu()));
  r.signal(SIGTSTP);
  ASSERT_TRUE(r.stopped());
  r.signal(SIGCONT);
  r.give("0\n");
  EXPECT_EQ(r.end(), 0);
  EXPECT_EQ(r.out, mainmenu() + erase() + exitsequence());
}

// As for a job started in the background by a shell without job control.
TEST(Signals, ASignalIgnoredAtStartStaysIgnored) {
  running r(SIGINT);
  ASSERT_TRUE(r.readuntil(mainmenu()));
  r.signal(SIGINT);
  r.give("0\n");
  EXPECT_EQ(r.end(), 0);
  EXPECT_EQ(r.out, mainmenu() + erase() + exitsequence());
}

}  // namespace
