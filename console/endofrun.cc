#include "console/endofrun.h"

#include <cstdint>
#include <string>

#include "console/diagnostics.h"
#include "console/editoverflow.h"
#include "console/openfiles.h"
#include "console/standardfiles.h"

namespace console {

namespace {

// Steps shared by both ends of a run.
void closedown(diagnostics& diag) {
  sysout.finish();
  std::uint32_t overflows = editoverflow::value();
  if (overflows != 0) {
    diag.piece("No. of text edit overflows: ");
    diag.piece(std::to_string(overflows));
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

}  // namespace

int endrun() {
  diagnostics diag;
  closedown(diag);
  return 0;
}

int errorend(const runerror& e) {
  diagnostics diag;
  diag.piece("Run-time error no. ");
  diag.piece(std::to_string(e.number()));
  diag.endline();
  diag.line(e.what());
  if (!e.filename().empty()) {
    diag.piece(" Filename: ");
    diag.piece(e.filename());
    diag.endline();
  }
  diag.piece("Where: ");
  diag.piece(e.where());
  diag.endline();
  closedown(diag);
  diag.line("Error terminated");
  return 1;
}

}  // namespace console
