// Whole sessions: the fuzzer's bytes are standard input of one run of the
// calculator, carried out in this process by the program's own run of a
// session, which returns the exit status and the error that ended it. The
// run-wide state is reset before each input. Standard output goes to
// /dev/null.
//
// The run must end with status 0 or 1, and an error that ends it must be
// one of the program's own. Data files: the harness works in a directory
// of its own that holds two small files, "a" (amounts) and "d" (days).
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "app/session.h"
#include "fuzz/harness.h"

namespace {

const std::set<int> knownerrors = {1,  2,  3,  46, 47,  48,  49,  81, 87,
                                   88, 89, 91, 94, 96,  105, 106, 107, 112};

char workdir[] = "/tmp/quantelo-fuzz-XXXXXX";

void removedirectory() {
  ::unlink((std::string(workdir) + "/a").c_str());
  ::unlink((std::string(workdir) + "/d").c_str());
  ::rmdir(workdir);
}

void preparedirectory() {
  if (::mkdtemp(workdir) == nullptr || ::chdir(workdir) != 0)
    fuzzsupport::broken("no work directory");
  std::atexit(removedirectory);
  for (auto [name, text] :
       {std::pair{"a", "100\r\n250.5\n1&2\n"}, std::pair{"d", "30\n60\n90\n"}}) {
    std::FILE* f = std::fopen(name, "w");
    if (f == nullptr) fuzzsupport::broken("cannot write a data file");
    std::fputs(text, f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::silencestdout();
  preparedirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each line is at most one interaction, so a bounded input is a bounded
  // run; this keeps single runs short as well.
  if (size > 1 << 14) return 0;
  int fd = fuzzsupport::memoryfile({reinterpret_cast<const char*>(data), size});
  ::dup2(fd, 0);
  ::close(fd);
  fuzzsupport::resetrun(0);
  quantelo::runoutcome end = quantelo::runsession();
  FUZZ_CHECK(end.status == 0 || end.status == 1, "exit status " + std::to_string(end.status));
  FUZZ_CHECK(end.status == 0 || knownerrors.count(end.error) == 1,
             "unknown error " + std::to_string(end.error));
  return 0;
}
