#include "console/printfile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "console/editoverflow.h"
#include "console/numedit.h"
#include "console/os.h"
#include "console/runerror.h"
#include "console/text.h"

namespace console {

namespace {
constexpr std::int32_t defaultpagelength = 60;
constexpr std::int32_t nopages = 2147483646;
constexpr char formfeed = 12;
}  // namespace

printfile::printfile(std::string filename, int fd, int linelength)
    : filename_(std::move(filename)),
      fd_(fd),
      image_(blanks(linelength)),
      linesperpage_(defaultpagelength) {
  linebytes_.reserve(image_.size() + 3);
}

void printfile::outtext(std::string_view t) {
  if (t.empty()) return;
  if (pos_ + t.size() > image_.size()) outimage();
  while (t.size() > image_.size()) {
    std::copy(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(image_.size()), image_.begin());
    pos_ = image_.size();
    outimage();
    t.remove_prefix(image_.size());
  }
  std::copy(t.begin(), t.end(), image_.begin() + static_cast<std::ptrdiff_t>(pos_));
  pos_ += t.size();
}

void printfile::outchar(char c) {
  if (pos_ >= image_.size()) outimage();
  image_[pos_++] = c;
}

void printfile::outint(std::int32_t i, std::int32_t w) {
  char item[intitemmax];
  field(item, editint(i, item), w);
}

void printfile::outfix(double r, std::int32_t n, std::int32_t w) {
  if (n < 0) throw runerror(err::negativefraction, filename_);
  char item[fixitemmax];
  std::size_t length = editfix(r, n, item);
  if (length > fixitemmax) {
    // Nothing was written: a field as wide as the item would be wider than
    // the line, and a field of a given width is filled with asterisks.
    if (w == 0) throw runerror(err::fieldtoowide, filename_);
    length = std::numeric_limits<std::size_t>::max();
  }
  field(item, length, w);
}

void printfile::field(const char* item, std::size_t length, std::int32_t w) {
  std::size_t width =
      w != 0 ? static_cast<std::size_t>(std::abs(static_cast<std::int64_t>(w))) : length;
  if (width > image_.size()) throw runerror(err::fieldtoowide, filename_);
  if (pos_ + width > image_.size()) outimage();
  char* at = image_.data() + pos_;
  if (length > width) {
    std::memset(at, '*', width);
    editoverflow::count();
  } else if (w >= 0) {
    std::memset(at, ' ', width - length);
    std::memcpy(at + (width - length), item, length);
  } else {
    std::memcpy(at, item, length);
    std::memset(at + length, ' ', width - length);
  }
  pos_ += width;
}

void printfile::clear() {
  std::fill(image_.begin(), image_.end(), ' ');
  pos_ = 0;
}

void printfile::failed() { throw runerror(err::filefull, filename_); }

bool printfile::emitline() noexcept {
  // A form feed when a new page begins, the line up to its last non-blank
  // character, CR LF: all in one write.
  std::string& out = linebytes_;
  out.clear();
  if (line_ > linesperpage_) {
    out += formfeed;
    line_ = 1;
  }
  std::size_t used = image_.find_last_not_of(' ');
  out.append(image_, 0, used == std::string::npos ? 0 : used + 1);
  out += "\r\n";
  clear();
  line_ += spacing_;
  return os::writeall(fd_, out.data(), out.size());
}

void printfile::outimage() {
  if (!emitline()) failed();
}

void printfile::breakoutimage() {
  std::size_t n = pos_;
  if (n == 0) return;
  bool ok = os::writeall(fd_, image_.data(), n);
  clear();
  if (!ok) failed();
}

std::int32_t printfile::linesperpage(std::int32_t n) {
  std::int32_t previous = linesperpage_;
  linesperpage_ = n > 0 ? n : n == 0 ? defaultpagelength : nopages;
  return previous;
}

void printfile::finish() noexcept {
  if (pos_ > 0) emitline();
}

}  // namespace console
