#include "console/printfile.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "console/cents.h"
#include "console/editoverflow.h"
#include "console/numedit.h"
#include "console/os.h"
#include "console/runerror.h"
#include "console/text.h"

namespace console {

namespace {
constexpr std::int32_t defaultpagelength = 60;
constexpr std::int32_t nopages = 2147483646;
}  // namespace

// The image needs no blanking, now or after a line has gone out: nothing
// reads it beyond pos_, and image() shows blanks there.
printfile::printfile(std::string filename, int fd, int linelength)
    : filename_(std::move(filename)),
      fd_(fd),
      store_(textlength(linelength)),
      linesperpage_(defaultpagelength) {
  store_.image()[-1] = formfeed;
}

std::string printfile::image() const {
  std::string shown(store_.size(), ' ');
  shown.replace(0, pos_, store_.image(), pos_);
  return shown;
}

void printfile::outtext(std::string_view t) {
  if (t.empty()) return;
  std::size_t length = store_.size();
  if (pos_ + t.size() > length) outimage();
  while (t.size() > length) {
    std::memcpy(store_.image(), t.data(), length);
    pos_ = length;
    outimage();
    t.remove_prefix(length);
  }
  std::memcpy(store_.image() + pos_, t.data(), t.size());
  pos_ += t.size();
}

void printfile::outchar(char c) {
  if (pos_ >= store_.size()) outimage();
  store_.image()[pos_++] = c;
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

void printfile::outcents(std::int64_t amount, std::int32_t w) {
  char item[cents::textmax];
  field(item, cents::edit(amount, item), w);
}

void printfile::field(const char* item, std::size_t length, std::int32_t w) {
  std::size_t width =
      w != 0 ? static_cast<std::size_t>(std::abs(static_cast<std::int64_t>(w))) : length;
  if (width > store_.size()) throw runerror(err::fieldtoowide, filename_);
  if (pos_ + width > store_.size()) outimage();
  char* at = store_.image() + pos_;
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

void printfile::failed() { throw runerror(err::filefull, filename_); }

bool printfile::writeimage() noexcept {
  char* image = store_.image();
  return writeline(image, endline(image, pos_));
}

void printfile::outimage() {
  if (!writeimage()) failed();
}

void printfile::breakoutimage() {
  std::size_t n = pos_;
  if (n == 0) return;
  pos_ = 0;
  writeasis(store_.image(), n);
}

std::int32_t printfile::linesperpage(std::int32_t n) {
  std::int32_t previous = linesperpage_;
  linesperpage_ = n > 0 ? n : n == 0 ? defaultpagelength : nopages;
  return previous;
}

void printfile::finish() noexcept {
  if (pos_ > 0) writeimage();
}

}  // namespace console
