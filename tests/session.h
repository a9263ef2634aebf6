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
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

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
};

// stdoutpath, when given, receives standard output instead of the pipe
// (for example /dev/full).
inline outcome run(std::string_view input, const char* stdoutpath = nullptr,
                   const launch& how = {}) {
  // A program that stops reading early must not kill the test with SIGPIPE.
  static const bool sigpipeignored = (::signal(SIGPIPE, SIG_IGN), true);
  (void)sigpipeignored;

  outcome result;
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2 failed";
    return result;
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
    int target = out[1];
    if (stdoutpath != nullptr) target = ::open(stdoutpath, O_WRONLY);
    if (::chdir(how.workdir.c_str()) != 0 || target < 0 || ::dup2(in[0], 0) < 0 ||
        ::dup2(target, 1) < 0 || ::dup2(err[1], 2) < 0)
      ::_exit(126);
    if (how.uid != -1 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(how.gid)) != 0 ||
         ::setuid(static_cast<uid_t>(how.uid)) != 0))
      ::_exit(126);
    ::signal(SIGPIPE, SIG_DFL);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    return result;
  }

  int tochild = in[1], fromout = out[0], fromerr = err[0];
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
      ::kill(pid, SIGKILL);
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
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  return result;
}

// The lines of standard error, each of which must end with CR LF and hold
// at most 80 characters.
inline std::vector<std::string> diagnosticlines(const std::string& err) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < err.size()) {
    std::size_t end = err.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "standard error does not end with CR LF: " << err.substr(start);
      end = err.size();
    }
    lines.push_back(err.substr(start, end - start));
    EXPECT_LE(lines.back().size(), 80u) << lines.back();
    start = end + 2;
  }
  return lines;
}

// An error report as the user sees it: the caption ending in the number,
// the message, " Filename: " and the file for the errors of a file, a
// line telling where the program was, then the lines of the end of the
// run (closing) and "Error terminated"; exit status 1.
// In closing, anyline stands for a line whose words are the program's own.
inline const std::string anyline = "<any line>";

struct report {
  int number;
  std::string_view message;
  std::string_view filename;  // empty for the errors that name no file
  std::vector<std::string> closing = {};
  // Words that the line telling where the program was must hold, such as
  // the menu and the question being answered.
  std::vector<std::string> where = {};
};

inline void expectreport(const outcome& o, const report& r) {
  EXPECT_EQ(o.status, 1);
  std::vector<std::string> lines = diagnosticlines(o.err);
  std::size_t head = r.filename.empty() ? 3 : 4;
  ASSERT_EQ(lines.size(), head + r.closing.size() + 1) << o.err;
  std::string number = std::to_string(r.number);
  const std::string& caption = lines[0];
  EXPECT_TRUE(caption.size() > number.size() &&
              caption.compare(caption.size() - number.size(), number.size(), number) == 0 &&
              caption[caption.size() - number.size() - 1] == ' ')
      << "caption: " << caption;
  EXPECT_EQ(lines[1], r.message);
  if (!r.filename.empty()) {
    EXPECT_EQ(lines[2], " Filename: " + std::string(r.filename));
  }
  EXPECT_FALSE(lines[head - 1].empty()) << "the line telling where the error happened";
  for (const std::string& word : r.where) {
    EXPECT_NE(lines[head - 1].find(word), std::string::npos)
        << "\"" << word << "\" not in: " << lines[head - 1];
  }
  for (std::size_t i = 0; i < r.closing.size(); ++i) {
    if (r.closing[i] == anyline) {
      EXPECT_FALSE(lines[head + i].empty());
    } else {
      EXPECT_EQ(lines[head + i], r.closing[i]);
    }
  }
  EXPECT_EQ(lines.back(), "Error terminated");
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
