#include "console/runtime.h"

#include <list>

#include "console/os.h"

namespace console {

// sysout is made before sysin, as the two files are opened.
printfile sysout("sysout", 1, standardlinelength);
infile sysin("sysin", 0, standardlinelength);

namespace {

std::uint32_t overflows = 0;

struct openfile {
  std::string filename;
  int fd;
};
std::list<openfile> files;  // newest first

// Steps shared by both ends of a run.
void closedown(diagnostics& diag) {
  sysout.finish();
  if (overflows != 0) {
    diag.piece("No. of text edit overflows: ");
    diag.piece(std::to_string(overflows));
    diag.endline();
  }
  if (!files.empty()) {
    diag.piece("The file(s) ");
    bool first = true;
    for (const openfile& f : files) {
      if (!first) diag.piece(", ");
      diag.piece(f.filename);
      first = false;
      os::closefd(f.fd);
    }
    files.clear();
    diag.endline();
    diag.line("were still open and have been closed at program termination.");
  }
}

}  // namespace

namespace editoverflow {
void count() { ++overflows; }
std::uint32_t value() { return overflows; }
void reset() { overflows = 0; }
}  // namespace editoverflow

namespace openfiles {
void add(const std::string& filename, int fd) { files.push_front({filename, fd}); }
void close(int fd) {
  files.remove_if([fd](const openfile& f) { return f.fd == fd; });
  os::closefd(fd);
}
}  // namespace openfiles

void diagnostics::piece(std::string_view text) {
  if (text.size() > width) text = text.substr(0, width);
  if (current_.size() + text.size() > width) endline();
  current_ += text;
}

void diagnostics::endline() {
  current_ += "\r\n";
  os::writeall(2, current_.data(), current_.size());  // nowhere to report a failure
  current_.clear();
}

void endrun() {
  diagnostics diag;
  closedown(diag);
  os::endprocess(0);
}

void errorend(const runerror& e) {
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
  os::endprocess(1);
}

}  // namespace console
