#include "app/signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "console/newfile.h"
#include "console/os.h"
#include "screen/sgr.h"
#include "screen/shownrendition.h"

namespace quantelo {

namespace {

constexpr std::array<int, 4> endingsignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The reset, and after it a line end when one is asked for, in one write.
// Async-signal-safe, and a failure is ignored, since there is nowhere to
// report it.
void writereset(bool lineend) {
  char bytes[sgr::longest + 2];
  std::size_t n = sgr::put(bytes, sgr::reset);
  if (lineend) {
    bytes[n++] = '\r';
    bytes[n++] = '\n';
  }
  console::os::writeall(1, bytes, n);
}

bool ignoredatstart(int signal) {
  struct sigaction previous {};
  return ::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN;
}

void handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (int s : endingsignals) sigaddset(&action.sa_mask, s);
  ::sigaction(signal, &action, nullptr);
}

extern "C" void resetandexit(int signal) {
  console::removeunfinished();
  writereset(true);
  ::_exit(128 + signal);
}

// Ctrl-Z: the shell gets the terminal in its own colours, then the process
// stops as it would without the handler. The handler is put back once the
// process is continued.
extern "C" void resetandstop(int) {
  int saved = errno;
  writereset(false);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(SIGTSTP, &standard, nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);  // returns once the process is continued
  handle(SIGTSTP, resetandstop, SA_RESTART);
  errno = saved;
}

// Continued: the screen goes on in the colours the program set last.
extern "C" void setcoloursagain(int) {
  int saved = errno;
  char sequences[shownrendition::composedsize];
  console::os::writeall(1, sequences, shownrendition::compose(sequences));
  errno = saved;
}

}  // namespace

void installsignalhandlers() {
  for (int s : endingsignals)
    if (!ignoredatstart(s)) handle(s, resetandexit, 0);
  // A closed output pipe and a write past the file size limit (RLIMIT_FSIZE)
  // would end the process without a word; ignored, they make the write fail
  // (EPIPE, EFBIG), which the program reports.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  if (console::os::isterminal(1)) {
    if (!ignoredatstart(SIGTSTP)) handle(SIGTSTP, resetandstop, SA_RESTART);
    handle(SIGCONT, setcoloursagain, SA_RESTART);
  }
}

void resetterminalforreport() {
  if (console::os::isterminal(1)) writereset(true);
}

}  // namespace quantelo
