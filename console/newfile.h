// A file written whole or not at all, under a name that no file has yet:
// the one kind of file the program writes. The bytes go to a temporary
// file of the same folder; once all of them are written and on the
// device, the file is linked to its name, which fails where that name
// exists, so that nothing is ever replaced. Any failure removes the
// temporary file, and no file of the name is left.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

namespace console {

class newfile {
 public:
  // Creates the temporary file; a failure is kept for finish to report.
  explicit newfile(std::string name);
  // A file not finished is removed.
  ~newfile();
  newfile(const newfile&) = delete;
  newfile& operator=(const newfile&) = delete;

  // Appends bytes; after a failure it does nothing.
  void write(std::string_view bytes);
  // Writes what is left and gives the file its name. Returns "" when the
  // file was written, else the notice: "<name> exists; nothing written."
  // or "<name> not written: <reason>.".
  std::string finish();

 private:
  void flush();
  void fail() { failure_ = errno != 0 ? errno : EIO; }
  void discard();

  std::string name_;
  std::string temporary_;
  int fd_ = -1;
  int failure_ = 0;
  std::string buffer_;
};

// What a failure of the system means, in words: "no space left on the
// device".
std::string_view reason(int error);

// Removes the temporary file of a file being written, if any: for the
// handlers of the signals that end the run. Async-signal-safe.
void removeunfinished() noexcept;

}  // namespace console
