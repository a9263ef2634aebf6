#include "console/infile.h"

#include <algorithm>
#include <utility>

#include "console/numscan.h"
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
      image_(blanks(linelength)),
      pos_(image_.size()),
      endfile_(false),
      open_(true),
      source_(fd) {}

// A data file still open here is left to the end of the run, which names
// and closes every file that the program did not close itself.
infile::~infile() = default;

void infile::attach(int fd) {
  source_.attach(fd);
  blankfrom(0);
  pos_ = image_.size();
  endfile_ = false;
}

bool infile::open(std::string image) {
  if (open_) return false;
  int fd = os::openread(filename_);
  if (fd < 0) return false;
  source_.attach(fd);
  image_ = std::move(image);
  filled_ = image_.size();
  blankfrom(0);
  pos_ = image_.size();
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
  image_.clear();
  filled_ = 0;
  pos_ = 0;
  return true;
}

void infile::fail(int number) const { throw runerror(number, filename_); }

void infile::blankfrom(std::size_t from) {
  if (from < filled_) {
    std::fill(image_.begin() + static_cast<std::ptrdiff_t>(from),
              image_.begin() + static_cast<std::ptrdiff_t>(filled_), ' ');
  }
  filled_ = from;
}

void infile::setendfile() {
  blankfrom(0);
  if (!image_.empty()) {
    image_[0] = endfilemark;
    filled_ = 1;
  }
  pos_ = 0;
  endfile_ = true;
}

void infile::inimage() {
  if (endfile_) fail(err::endfilealready);
  std::string_view line;
  switch (source_.next(line, image_.size())) {
    case linesource::status::toolong: fail(err::imagetoolong);
    case linesource::status::failed: fail(err::cannotread);
    case linesource::status::end: setendfile(); return;
    case linesource::status::line: break;
  }
  if (!line.empty() && line[0] == endfilekey) {
    setendfile();
    return;
  }
  std::copy(line.begin(), line.end(), image_.begin());
  if (line.size() > filled_) filled_ = line.size();
  blankfrom(line.size());
  pos_ = 0;
}

bool infile::finditem() {
  for (;;) {
    if (endfile_) return false;
    while (pos_ < filled_ && (image_[pos_] == ' ' || image_[pos_] == '\t')) ++pos_;
    if (pos_ < filled_) return true;
    pos_ = image_.size();  // the rest of the image is blank
    inimage();
  }
}

std::int32_t infile::inint() {
  if (!finditem()) fail(err::readthroughend);
  auto item = scanint(image_, pos_);
  if (item.error != 0) fail(item.error);
  pos_ = item.end;
  return item.value;
}

double infile::inreal() {
  if (!finditem()) fail(err::readthroughend);
  auto item = scanreal(image_, pos_);
  if (item.error != 0) fail(item.error);
  pos_ = item.end;
  return item.value;
}

char infile::inchar() {
  if (pos_ >= image_.size()) inimage();
  return image_[pos_++];
}

std::string infile::intext(int n) {
  if (n < 0 || n > maxtextlength) fail(err::intextrange);
  std::string t;
  t.reserve(static_cast<std::size_t>(n));
  while (t.size() < static_cast<std::size_t>(n)) {
    if (pos_ >= image_.size()) inimage();
    std::size_t take = std::min(image_.size() - pos_, static_cast<std::size_t>(n) - t.size());
    t.append(image_, pos_, take);
    pos_ += take;
  }
  return t;
}

}  // namespace console
