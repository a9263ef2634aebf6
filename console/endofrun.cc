#include "console/endofrun.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/diagnostics.h"
#include "console/editoverflow.h"
#include "console/openfiles.h"
#include "console/standardfiles.h"

namespace console {

namespace {

// The decimal digits of n, in a buffer of the caller's: the end of a run
// takes nothing from the heap.
std::string_view decimal(std::uint32_t n, char (&digits)[10]) noexcept {
  return {digits, std::to_chars(digits, digits + sizeof digits, n).ptr};
}

// Steps shared by both ends of a run. Moving the name of a file still open
// out of the list takes no storage either.
void closedown(diagnostics& diag) noexcept {
  sysout.finish();
  std::uint32_t overflows = editoverflow::value();
  if (overflows != 0) {
    char digits[10];
    diag.piece("No. of text edit overflows: ");
    diag.piece(decimal(overflows, digits));
    diag.endline();
  }
  if (openfiles::any()) {
    diag.piece("The file(s) ");
    bool first = true;
    while (openfiles::any()) {
      if (!first) diag.piece(", ");
      diag.piece(openfiles::closenewest());
      first = false;
    }
    diag.endline();
    diag.line("were still open and have been closed at program termination.");
  }
}

// The close of every report: where the program was, the end of the run,
// and "Error terminated" as the last line.
int reportclose(diagnostics& diag, std::string_view where) noexcept {
  diag.piece("Where: ");
  diag.piece(where);
  diag.endline();
  closedown(diag);
  diag.line("Error terminated");
  return 1;
}

}  // namespace

int endrun() noexcept {
  diagnostics diag;
  closedown(diag);
  return 0;
}

int errorend(const runerror& e) noexcept {
  diagnostics diag;
  char digits[10];
  diag.piece("Run-time error no. ");
  diag.piece(decimal(static_cast<std::uint32_t>(e.number()), digits));
  diag.endline();
  diag.line(e.what());
  if (!e.filename().empty()) {
    diag.piece(" Filename: ");
    diag.piece(e.filename());
    diag.endline();
  }
  return reportclose(diag, e.where());
}

int errorend(std::string_view message) noexcept {
  diagnostics diag;
  diag.line(message);
  return reportclose(diag, location());
}

}  // namespace console
