// The storage of a file's line image. A line of the standard length or
// shorter is kept inside the object, so that standard input and standard
// output, made before the program's first statement, hold no heap storage;
// only a longer line is put on the heap. Around the image lie a few bytes
// of room for the print file, which writes a line from the image itself:
// one before it, which holds the form feed of a new page, and two after
// it, into which the CR LF of a line goes. The input file uses no room.
#pragma once

#include <cstddef>
#include <memory>

namespace console {

class linestore {
 public:
  static constexpr std::size_t inlinelength = 132;
  static constexpr std::size_t before = 1;
  static constexpr std::size_t after = 2;

  explicit linestore(std::size_t length = 0) { resize(length); }
  linestore(const linestore&) = delete;
  linestore& operator=(const linestore&) = delete;

  // Room for a line of length characters; the contents are undefined.
  void resize(std::size_t length) {
    if (length <= inlinelength) {
      heap_.reset();
      image_ = inline_ + before;
    } else {
      heap_.reset(new char[before + length + after]);
      image_ = heap_.get() + before;
    }
    length_ = length;
  }

  // The image; image()[-1] and image()[size()], image()[size() + 1] are
  // the room around it.
  char* image() { return image_; }
  const char* image() const { return image_; }
  std::size_t size() const { return length_; }

 private:
  std::unique_ptr<char[]> heap_;
  char* image_ = nullptr;
  std::size_t length_ = 0;
  char inline_[before + inlinelength + after];
};

}  // namespace console
