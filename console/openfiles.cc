#include "console/openfiles.h"

#include <list>
#include <utility>

#include "console/os.h"

namespace console::openfiles {

namespace {

struct openfile {
  std::string filename;
  int fd;
};
std::list<openfile> files;  // newest first

}  // namespace

void add(const std::string& filename, int fd) { files.push_front({filename, fd}); }

void close(int fd) {
  files.remove_if([fd](const openfile& f) { return f.fd == fd; });
  os::closefd(fd);
}

bool any() noexcept { return !files.empty(); }

std::string closenewest() noexcept {
  openfile newest = std::move(files.front());
  files.pop_front();
  os::closefd(newest.fd);
  return std::move(newest.filename);
}

}  // namespace console::openfiles
