#include "console/newfile.h"

#include <unistd.h>

#include <array>
#include <cstring>

#include "console/os.h"

namespace console {

namespace {

constexpr std::size_t bufferbytes = 1 << 16;

// The temporary file being written, for removeunfinished: a fixed buffer,
// so that a signal handler can read it without a lock or the heap.
std::array<char, 4096> unfinished{};

void keepunfinished(const std::string& name) {
  if (name.size() < unfinished.size()) std::memcpy(unfinished.data(), name.c_str(), name.size() + 1);
}

void forgetunfinished() { unfinished[0] = '\0'; }

// "folder/.name.1234-1.part" beside "folder/name".
std::string temporaryname(const std::string& name, int attempt) {
  std::size_t slash = name.rfind('/');
  std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  return name.substr(0, base) + "." + name.substr(base) + "." + std::to_string(::getpid()) + "-" +
         std::to_string(attempt) + ".part";
}

}  // namespace

newfile::newfile(std::string name) : name_(std::move(name)) {
  // Another run may hold a temporary name of the same process number (of
  // a process that has ended); the next one is tried.
  for (int attempt = 1; attempt <= 100 && fd_ < 0; ++attempt) {
    temporary_ = temporaryname(name_, attempt);
    fd_ = os::createnew(temporary_);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    fail();
    return;
  }
  keepunfinished(temporary_);
  buffer_.reserve(bufferbytes);
}

newfile::~newfile() { discard(); }

void newfile::discard() {
  if (fd_ >= 0) {
    os::closefd(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    os::removename(temporary_.c_str());
    temporary_.clear();
    forgetunfinished();
  }
}

void newfile::write(std::string_view bytes) {
  if (failure_ != 0) return;
  buffer_.append(bytes);
  if (buffer_.size() >= bufferbytes) flush();
}

void newfile::flush() {
  errno = 0;
  if (!os::writeall(fd_, buffer_.data(), buffer_.size())) fail();
  buffer_.clear();
}

std::string newfile::finish() {
  if (failure_ == 0) flush();
  if (failure_ == 0) {
    errno = 0;
    int fd = fd_;
    fd_ = -1;
    if (!os::syncandclose(fd)) fail();
  }
  if (failure_ == 0) {
    errno = 0;
    if (os::linknew(temporary_, name_)) {
      discard();  // the temporary name goes, the file keeps its own
      return "";
    }
    fail();
  }
  discard();
  if (failure_ == EEXIST && !os::isfolder(name_)) return name_ + " exists; nothing written.";
  return name_ + " not written: " + std::string(reason(failure_)) + ".";
}

std::string_view reason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "no space left on the device";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "the file system is read-only";
    case EEXIST:
    case EISDIR: return "a folder of that name";
    case ENOENT: return "no such folder";
    case ENOTDIR: return "a part of the path is not a folder";
    case ENAMETOOLONG: return "the name is too long";
    case EMFILE:
    case ENFILE: return "too many open files";
    case EFBIG: return "the file would be too large";
    case EIO: return "an input/output error";
    default: return "the system refused it";
  }
}

void removeunfinished() noexcept {
  if (unfinished[0] != '\0') os::removename(unfinished.data());
}

}  // namespace console
