// Writes diagnostic lines to standard error: at most 80 characters each,
// ended by CR LF. A piece that does not fit into the rest of the current
// line starts a new one; a piece longer than a line is cut.
//
// The line is built in the object itself, without the heap, so that the
// report of an exhausted memory can be written like any other.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

class diagnostics {
 public:
  static constexpr std::size_t width = 80;
  void piece(std::string_view text) noexcept;
  void endline() noexcept;
  void line(std::string_view text) noexcept {
    piece(text);
    endline();
  }

 private:
  char current_[width + 2];  // the line and its CR LF
  std::size_t length_ = 0;
};

}  // namespace console
