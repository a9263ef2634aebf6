#include "fuzz/harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "testsupport/feed.h"

namespace fuzzsupport {

int memoryfile(std::string_view bytes) {
  try {
    return testsupport::feed(bytes);
  } catch (const std::exception& e) {
    broken(e.what());
  }
}

std::string contents(int fd) { return testsupport::contents(fd); }

void silencestdout() {
  static bool done = false;
  if (done) return;
  int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) broken("cannot open /dev/null");
  ::dup2(null, 1);
  ::close(null);
  done = true;
}

void broken(const std::string& what) {
  std::fprintf(stderr, "\n*** fuzz check failed: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzzsupport
