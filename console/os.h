// Thin layer over the POSIX calls that the console needs: whole writes,
// block reads and read-only opens.
#pragma once

#include <cstddef>
#include <string>

namespace console::os {

// Writes all n bytes, continuing after short writes and interrupted calls.
// Returns false when the system refuses the bytes. It calls only write(2)
// and allocates nothing, so it is async-signal-safe: signal handlers use it.
bool writeall(int fd, const char* bytes, std::size_t n);

// Reads up to n bytes; retries interrupted calls. Returns the byte count,
// 0 at end of stream and -1 on failure.
long readsome(int fd, char* into, std::size_t n);

// Opens a file read-only; the name goes to the system unchanged.
// Returns the descriptor, or -1 when it cannot be opened or is a directory.
int openread(const std::string& name);

void closefd(int fd);

// Whether the descriptor is connected to a terminal.
bool isterminal(int fd);

}  // namespace console::os
