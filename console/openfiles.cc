#include "console/openfiles.h"

#include <utility>

#include "console/os.h"
#include "console/runstate.h"

namespace console::openfiles {

void add(const std::string& filename, int fd) { thisrun.openfiles.push_front({filename, fd}); }

void close(int fd) {
  thisrun.openfiles.remove_if([fd](const openfile& f) { return f.fd == fd; });
  os::closefd(fd);
}

bool any() noexcept { return !thisrun.openfiles.empty(); }

std::string closenewest() noexcept {
  openfile newest = std::move(thisrun.openfiles.front());
  thisrun.openfiles.pop_front();
  os::closefd(newest.fd);
  return std::move(newest.filename);
}

}  // namespace console::openfiles
