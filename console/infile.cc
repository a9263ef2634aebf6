#include "console/infile.h"

#include <algorithm>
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

void infile::inimage() {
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
T infile::item(scanned<T> (*scan)(std::string_view, std::size_t)) {
  if (!finditem()) fail(err::readthroughend);
  auto found = scan(std::string_view(store_.image(), store_.size()), pos_);
  if (found.error != 0) fail(found.error);
  pos_ = found.end;
  return found.value;
}

template std::int32_t infile::item(scanned<std::int32_t> (*)(std::string_view, std::size_t));
template double infile::item(scanned<double> (*)(std::string_view, std::size_t));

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
