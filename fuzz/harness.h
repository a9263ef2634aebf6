// Helpers shared by the fuzz targets.
#pragma once

#include <string>
#include <string_view>

namespace fuzzsupport {

// A memory file holding the bytes, positioned at their start
// (testsupport::feed, which the tests use too).
int memoryfile(std::string_view bytes);

// Everything written to fd from its start (testsupport::contents).
std::string contents(int fd);

// Sends standard output to /dev/null once, so that fuzzing is not slowed
// by the screens the program writes.
void silencestdout();

// Reports a broken check on standard error and aborts, which libFuzzer
// records as a crash with the input that caused it.
[[noreturn]] void broken(const std::string& what);

// For many runs of the program in one process: puts the run-wide state
// back as it is at the start of a run. sysin reads stdinfd from a new line,
// sysout is as created (blank image, line 1, page length 60), the
// edit-overflow count is 0, the location is the start of the program and
// no colours are noted as shown. The list of open data files is emptied by
// the end of each run (endrun and errorend), so a run that is cut short
// must end through one of them or close its data files itself.
void resetrun(int stdinfd);

}  // namespace fuzzsupport

#define FUZZ_CHECK(condition, what)                                                 \
  do {                                                                              \
    if (!(condition)) ::fuzzsupport::broken(std::string(#condition ": ") + (what)); \
  } while (0)
