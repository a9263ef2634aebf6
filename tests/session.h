// Runs the built calculator as a user would drive it from a pipe: the
// given bytes on standard input, standard output and standard error
// collected, the exit status returned. The working directory is the
// fixture folder, so data files are named as plain file names.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/report.h"

// A cross build names the emulator that runs the program, as the first
// items of its argv, each followed by a comma.
#ifndef QUANTELO_EMULATOR
#define QUANTELO_EMULATOR
#endif

namespace session {

struct outcome {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 when the process did not exit
  bool timedout = false;
};

// How the program is started, where a session needs more than the built
// program in the fixture folder with no arguments.
struct launch {
  std::vector<std::string> args;  // the arguments after the program's name
  std::string binary = QUANTELO_BINARY;
  std::string workdir = QUANTELO_TESTDATA;
  // When not -1, the program runs as this user and group, with no
  // supplementary groups (the test itself must run as root for that).
  long uid = -1;
  long gid = -1;
  // When given, standard output goes to this file (for example /dev/full)
  // instead of a pipe.
  const char* stdoutpath = nullptr;
  // A process group of its own, whose parent is in another group of the
  // same session: so the group is not orphaned, and a stop signal stops it
  // however the test itself was started.
  bool owngroup = false;
  int ignoredsignal = 0;  // when not 0, a signal ignored from the start
  // When not -1, the largest file in bytes that the program may write
  // (RLIMIT_FSIZE): a write to standard output, a file of stdoutpath,
  // beyond it is refused (EFBIG; SIGXFSZ is then to be ignored).
  long filesizelimit = -1;
  bool stderrtonull = false;  // standard error to /dev/null instead of a pipe
};

// A started program and the test's ends of its pipes (-1 where there is
// none).
struct process {
  pid_t pid = -1;
  int in = -1;
  int out = -1;
  int err = -1;
};

namespace detail {

inline void closeifopen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Reads what is there; false at end of stream.
inline bool drain(int fd, std::string& into) {
  char buffer[4096];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  return n < 0 && (errno == EINTR || errno == EAGAIN);
}

}  // namespace detail

// Starts the program as how says: the one way every test starts it.
inline process start(const launch& how) {
  // A program that stops reading early must not kill the test with SIGPIPE.
  static const bool sigpipeignored = (::signal(SIGPIPE, SIG_IGN), true);
  (void)sigpipeignored;

  process p;
  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
  if (::pipe2(in, O_CLOEXEC) != 0 || (how.stdoutpath == nullptr && ::pipe2(out, O_CLOEXEC) != 0) ||
      (!how.stderrtonull && ::pipe2(err, O_CLOEXEC) != 0)) {
    ADD_FAILURE() << "pipe2 failed";
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
      if (fd >= 0) ::close(fd);
    return p;
  }
  static const char* const emulator[] = {QUANTELO_EMULATOR nullptr};
  std::vector<char*> argv;
  for (const char* const* word = emulator; *word != nullptr; ++word)
    argv.push_back(const_cast<char*>(*word));
  argv.push_back(const_cast<char*>(how.binary.c_str()));
  for (const std::string& a : how.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    int target = how.stdoutpath != nullptr ? ::open(how.stdoutpath, O_WRONLY) : out[1];
    int errors = how.stderrtonull ? ::open("/dev/null", O_WRONLY) : err[1];
    if ((how.owngroup && ::setpgid(0, 0) != 0) || ::chdir(how.workdir.c_str()) != 0 || target < 0 ||
        errors < 0 || ::dup2(in[0], 0) < 0 || ::dup2(target, 1) < 0 || ::dup2(errors, 2) < 0)
      ::_exit(126);
    const rlimit filesize{static_cast<rlim_t>(how.filesizelimit),
                          static_cast<rlim_t>(how.filesizelimit)};
    if (how.filesizelimit != -1 && ::setrlimit(RLIMIT_FSIZE, &filesize) != 0) ::_exit(126);
    if (how.uid != -1 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(how.gid)) != 0 ||
         ::setuid(static_cast<uid_t>(how.uid)) != 0))
      ::_exit(126);
    ::signal(SIGPIPE, SIG_DFL);
    if (how.ignoredsignal != 0) ::signal(how.ignoredsignal, SIG_IGN);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  for (int fd : {in[0], out[1], err[1]})
    if (fd >= 0) ::close(fd);
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    for (int fd : {in[1], out[0], err[0]})
      if (fd >= 0) ::close(fd);
    return p;
  }
  return {pid, in[1], out[0], err[0]};
}

// The exit status of a process that has ended; -1 when it did not exit of
// itself (a signal killed it).
inline int reap(pid_t pid) {
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

// The whole run: the input given while the output is read, until both
// output streams end; a run that takes longer than 20 s is killed.
inline outcome run(std::string_view input, const char* stdoutpath = nullptr, launch how = {}) {
  if (stdoutpath != nullptr) how.stdoutpath = stdoutpath;
  outcome result;
  process p = start(how);
  if (p.pid < 0) return result;

  int tochild = p.in, fromout = p.out, fromerr = p.err;
  ::fcntl(tochild, F_SETFL, O_NONBLOCK);
  std::size_t written = 0;
  if (input.empty()) detail::closeifopen(tochild);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (fromout >= 0 || fromerr >= 0) {
    pollfd fds[3];
    nfds_t count = 0;
    if (tochild >= 0) fds[count++] = {tochild, POLLOUT, 0};
    if (fromout >= 0) fds[count++] = {fromout, POLLIN, 0};
    if (fromerr >= 0) fds[count++] = {fromerr, POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline) {
      result.timedout = true;
      ::kill(p.pid, SIGKILL);
      break;
    }
    if (::poll(fds, count, 1000) < 0 && errno != EINTR) break;
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == tochild) {
        ssize_t n = ::write(tochild, input.data() + written, input.size() - written);
        if (n > 0) written += static_cast<std::size_t>(n);
        if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
          detail::closeifopen(tochild);  // all given, or the program has stopped reading
      } else if (fds[i].fd == fromout) {
        if (!detail::drain(fromout, result.out)) detail::closeifopen(fromout);
      } else if (!detail::drain(fromerr, result.err)) {
        detail::closeifopen(fromerr);
      }
    }
  }
  detail::closeifopen(tochild);
  detail::closeifopen(fromout);
  detail::closeifopen(fromerr);
  result.status = reap(p.pid);
  return result;
}

// The lines of standard error, each of which must end with CR LF and hold
// at most 80 characters.
inline std::vector<std::string> diagnosticlines(const std::string& err) {
  testsupport::diagnosticlines d = testsupport::splitdiagnostics(err);
  EXPECT_EQ(d.problem, "") << "standard error:\n" << err;
  return d.lines;
}

// The lines of a text, split at each LF; a last line without one counts.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    all.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return all;
}

// An error report as the user sees it (testsupport/report.h), and exit
// status 1.
using report = testsupport::report;
using testsupport::anyline;

inline void expectreport(const outcome& o, const report& r) {
  EXPECT_FALSE(o.timedout);
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(testsupport::holdsreport(o.err, r));
}

// Names the cases of a table by their name field. Each table's struct also
// has a PrintTo that prints the name, so that the test list and a failure's
// "where GetParam() = ..." show the case's name rather than its bytes.
struct byname {
  template <class C>
  std::string operator()(const testing::TestParamInfo<C>& c) const {
    return c.param.name;
  }
};

// A run that ended at the answer 0: status 0, nothing on standard error.
inline void expectnormalend(const outcome& o) {
  EXPECT_FALSE(o.timedout);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
}

}  // namespace session
