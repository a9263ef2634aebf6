// The data files that are open, newest first; the list is a member of the
// run's state (console/runstate.h). It owns their descriptors so that
// files left open when a run ends can be named and closed then.
#pragma once

#include <string>

namespace console::openfiles {

void add(const std::string& filename, int fd);
// Closes the descriptor and takes its file off the list.
void close(int fd);

// Whether a data file is still open.
bool any() noexcept;
// Closes the newest file still open and gives its name. Only while any().
std::string closenewest() noexcept;

}  // namespace console::openfiles
