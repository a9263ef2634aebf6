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

}  // namespace fuzzsupport

#define FUZZ_CHECK(condition, what)                                                 \
  do {                                                                              \
    if (!(condition)) ::fuzzsupport::broken(std::string(#condition ": ") + (what)); \
  } while (0)
