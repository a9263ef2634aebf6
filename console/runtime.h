// What the whole run shares: the standard files, the edit-overflow count,
// the list of open data files, and the two ways a run ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/infile.h"
#include "console/printfile.h"
#include "console/runerror.h"

namespace console {

inline constexpr int standardlinelength = 132;

// Standard output and standard input, open before the program's first
// statement.
extern printfile sysout;
extern infile sysin;

namespace editoverflow {
// Counts a number written as asterisks because its field was too narrow.
void count();
std::uint32_t value();
// Back to 0, as at the start of a run.
void reset();
}  // namespace editoverflow

// The data files that are open, newest first. The list owns their
// descriptors so that files left open when a run ends can be named and
// closed then.
namespace openfiles {
void add(const std::string& filename, int fd);
void close(int fd);
}  // namespace openfiles

// Writes diagnostic lines to standard error: at most 80 characters each,
// ended by CR LF. A piece that does not fit into the rest of the current
// line starts a new one; a piece longer than a line is cut.
class diagnostics {
 public:
  static constexpr std::size_t width = 80;
  void piece(std::string_view text);
  void endline();
  void line(std::string_view text) {
    piece(text);
    endline();
  }

 private:
  std::string current_;
};

// The normal end of the run: the pending output line, the edit-overflow
// notice, the files still open; exit status 0.
[[noreturn]] void endrun();

// Reports the error on standard error, ends the run as endrun does and
// exits with status 1 after "Error terminated".
[[noreturn]] void errorend(const runerror& e);

}  // namespace console
