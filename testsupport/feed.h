// Helpers for tests: descriptors that hold given bytes, a pipe that hands
// them over in pieces, capture of what is written to a descriptor, write
// by write or as a whole, and the reading back of a memory file.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

// A memory file open for reading and writing, holding the bytes and
// positioned at their start.
int feed(std::string_view bytes);

// Connects standard input to the bytes, and makes console::sysin anew on
// it, at its first line.
void feedstdin(std::string_view bytes);

// Everything a memory file (or any file that can be read at an offset)
// holds, from its start, wherever its position stands.
std::string contents(int fd);

// The read end of a pipe into which a thread of its own writes the bytes
// in pieces of the given lengths (what is left over, in one last piece),
// each piece only once the pipe is empty again. So a read from it never
// returns the bytes of two pieces, whatever block size the reader asks for:
// every piece boundary is a boundary between reads. After the last piece
// the pipe is closed, and the reader meets the end of the stream.
class piecedpipe {
 public:
  piecedpipe(std::string bytes, std::vector<std::size_t> pieces);
  ~piecedpipe();
  piecedpipe(const piecedpipe&) = delete;
  piecedpipe& operator=(const piecedpipe&) = delete;
  int fd() const { return read_; }

 private:
  void write();

  std::string bytes_;
  std::vector<std::size_t> pieces_;
  int read_ = -1;
  int write_ = -1;
  std::atomic<bool> stop_{false};
  std::thread writer_;
};

// While alive, what is written to fd goes to a memory file; text() gives
// everything written so far.
class capture {
 public:
  explicit capture(int fd);
  ~capture();
  capture(const capture&) = delete;
  capture& operator=(const capture&) = delete;
  std::string text() const { return contents(file_); }

 private:
  int fd_;
  int saved_;
  int file_;
};

// Each write, one element.
using writes = std::vector<std::string>;

// A packet socket, so that every write to writer() arrives as a packet of
// its own and the write boundaries can be seen. Given a descriptor, what is
// written to it goes to writer() while this is alive.
class packets {
 public:
  explicit packets(int redirected = -1);
  ~packets();
  packets(const packets&) = delete;
  packets& operator=(const packets&) = delete;
  int writer() const { return ends_[0]; }
  // The writes so far, one element each.
  writes taken();

 private:
  int ends_[2] = {-1, -1};
  int redirected_;
  int saved_ = -1;
};

}  // namespace testsupport
