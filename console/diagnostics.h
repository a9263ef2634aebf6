// Writes diagnostic lines to standard error: at most 80 characters each,
// ended by CR LF. A piece that does not fit into the rest of the current
// line starts a new one; a piece longer than a line is cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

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

}  // namespace console
