#include "console/infile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "console/openfiles.h"
#include "console/os.h"
#include "console/runerror.h"
#include "console/text.h"

namespace console {

infile::infile(std::string filename) : filename_(std::move(filename)) {
  if (filename_.empty()) throw runerror(err::nofilename);
}

infile::infile(std::string filename, int fd, int linelength)
    : filename_(std::move(filename)),
      store_(textlength(linelength)),
      pos_(store_.size()),
      endfile_(false),
      open_(true),
      source_(fd) {
  std::memset(store_.image(), ' ', store_.size());
}

// A data file still open here is left to the end of the run, which names
// and closes every file that the program did not close itself.
infile::~infile() = default;

bool infile::open(std::string image) {
  if (open_) return false;
  int fd = os::openread(filename_);
  if (fd < 0) return false;
  source_.attach(fd);
  store_.resize(image.size());
  filled_ = store_.size();
  blankfrom(0);
  pos_ = store_.size();
  endfile_ = false;
  open_ = true;
  openfiles::add(filename_, fd);
  return true;
}

bool infile::close() {
  if (!open_) return false;
  openfiles::close(source_.fd());
  open_ = false;
  endfile_ = true;
  store_.resize(0);
  filled_ = 0;
  pos_ = 0;
  return true;
}

void infile::fail(int number) const { throw runerror(number, filename_); }

void infile::blankfrom(std::size_t from) {
  if (from < filled_) std::memset(store_.image() + from, ' ', filled_ - from);
  filled_ = from;
}

void infile::setendfile() {
  blankfrom(0);
  if (store_.size() != 0) {
    store_.image()[0] = endfilemark;
    filled_ = 1;
  }
  pos_ = 0;
  endfile_ = true;
}

// The usual line typed at the keyboard: its characters, at most seven, and
// its LF (after a CR or not) among the next eight bytes read, and an image
// of at least eight characters. The eight bytes are read as one word, the
// LF found in it, and the word with blanks in place of the LF and of what
// follows it stored as the first eight characters of the image: the same
// image, position and extent as the general path leaves.
bool infile::quickline() {
  if constexpr (std::endian::native != std::endian::little) {
    return false;
  } else {
    constexpr std::size_t word = sizeof(std::uint64_t);
    constexpr std::uint64_t ones = 0x0101010101010101;
    std::size_t available;
    const char* bytes = source_.pending(available);
    if (available < word || store_.size() < word) return false;
    std::uint64_t w;
    std::memcpy(&w, bytes, word);
    // A zero byte in x marks an LF; the lowest marked byte is the first LF.
    std::uint64_t x = w ^ (ones * '\n');
    std::uint64_t marks = (x - ones) & ~x & (ones * 0x80);
    if (marks == 0) return false;
    auto lf = static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    std::size_t length = lf > 0 && bytes[lf - 1] == '\r' ? lf - 1 : lf;
    if (length > 0 && bytes[0] == endfilekey) return false;
    std::uint64_t kept = length == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * length);
    w = (w & kept) | (ones * ' ' & ~kept);
    char* image = store_.image();
    std::memcpy(image, &w, word);
    if (filled_ > word) std::memset(image + word, ' ', filled_ - word);
    filled_ = length;
    source_.pass(lf + 1);
    pos_ = 0;
    return true;
  }
}

void infile::inimage() {
  if (endfile_ || !quickline()) readline();
}

void infile::readline() {
  if (endfile_) fail(err::endfilealready);
  std::string_view line;
  switch (source_.next(line, store_.size())) {
    case linesource::status::toolong: fail(err::imagetoolong);
    case linesource::status::failed: fail(err::cannotread);
    case linesource::status::end: setendfile(); return;
    case linesource::status::line: break;
  }
  if (!line.empty() && line[0] == endfilekey) {
    setendfile();
    return;
  }
  std::memcpy(store_.image(), line.data(), line.size());
  if (line.size() > filled_) filled_ = line.size();
  blankfrom(line.size());
  pos_ = 0;
}

bool infile::finditem() {
  const char* image = store_.image();
  for (;;) {
    if (endfile_) return false;
    while (pos_ < filled_ && (image[pos_] == ' ' || image[pos_] == '\t')) ++pos_;
    if (pos_ < filled_) return true;
    pos_ = store_.size();  // the rest of the image is blank
    inimage();
  }
}

template <class T>
T infile::founditem(scanned<T> (*scan)(std::string_view, std::size_t)) {
  if (!finditem()) fail(err::readthroughend);
  auto found = scan(std::string_view(store_.image(), store_.size()), pos_);
  if (found.error != 0) fail(found.error);
  pos_ = found.end;
  return found.value;
}

template std::int32_t infile::founditem(scanned<std::int32_t> (*)(std::string_view, std::size_t));
template double infile::founditem(scanned<double> (*)(std::string_view, std::size_t));

char infile::inchar() {
  if (pos_ >= store_.size()) inimage();
  return store_.image()[pos_++];
}

std::string infile::intext(int n) {
  if (n < 0 || n > maxtextlength) fail(err::intextrange);
  std::string t;
  t.reserve(static_cast<std::size_t>(n));
  while (t.size() < static_cast<std::size_t>(n)) {
    if (pos_ >= store_.size()) inimage();
    std::size_t take = std::min(store_.size() - pos_, static_cast<std::size_t>(n) - t.size());
    t.append(store_.image() + pos_, take);
    pos_ += take;
  }
  return t;
}

}  // namespace console
