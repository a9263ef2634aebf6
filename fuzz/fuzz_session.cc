// Whole sessions: the fuzzer's bytes are standard input of one run of the
// calculator, carried out in this process by the program's own run of a
// session, which returns the exit status and the error that ended it. The
// run-wide state is reset before each input. Standard output goes to
// /dev/null.
//
// Each input runs twice: as the program runs by default, and with
// --all-topics. The run must end with status 0 or 1, and an error that
// ends it must be one of the program's own (the table of run-time errors
// and the domain errors of the topics). Data files: the harness works in a directory
// of its own that holds two small files, "a" (amounts) and "d" (days).
#include <unistd.h>

#include <cstdint>
#include <set>

#include "app/session.h"
#include "console/domainerrors.h"
#include "console/runstate.h"
#include "fuzz/harness.h"
#include "testsupport/scratchfolder.h"

namespace {

const std::set<int> knownerrors = {1,  2,  3,  46, 47, 48,  49,  81,  87,
                                   88, 89, 91, 94, 96, 105, 106, 107, 112};

// The data files that the sessions may name, in a folder of the fuzzer's
// own under TMPDIR, which goes with everything in it at exit.
void preparedirectory() {
  static const testsupport::scratchfolder folder("quantelo-fuzz");
  if (::chdir(folder.path().c_str()) != 0) fuzzsupport::broken("no work directory");
  folder.write("a", "100\r\n250.5\n1&2\n");
  folder.write("d", "30\n60\n90\n");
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
  for (bool alltopics : {false, true}) {
    int fd = fuzzsupport::memoryfile({reinterpret_cast<const char*>(data), size});
    ::dup2(fd, 0);
    ::close(fd);
    console::thisrun.reset();
    quantelo::runoutcome end = quantelo::runsession({.alltopics = alltopics});
    FUZZ_CHECK(end.status == 0 || end.status == 1, "exit status " + std::to_string(end.status));
    FUZZ_CHECK(end.status == 0 || knownerrors.count(end.error) == 1 ||
                   (alltopics && console::domainmessage(end.error) != nullptr),
               "unknown error " + std::to_string(end.error));
  }
  return 0;
}
