#include "app/signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>

namespace quantelo {

namespace {

constexpr std::array<int, 3> endingsignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void resetandexit(int signal) {
  static const char reset[] = "\x1b[0m\r\n";
  ssize_t ignored = ::write(1, reset, sizeof reset - 1);
  (void)ignored;
  ::_exit(128 + signal);
}

}  // namespace

void installsignalhandlers() {
  struct sigaction action {};
  action.sa_handler = resetandexit;
  sigemptyset(&action.sa_mask);
  for (int s : endingsignals) sigaddset(&action.sa_mask, s);
  for (int s : endingsignals) ::sigaction(s, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace quantelo
