// Thin layer over the POSIX calls that the console needs: whole writes,
// block reads, read-only opens and the end of the process.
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

// Whether a file of that name exists, is not a directory and may be read
// by this process, without opening it.
bool readable(const std::string& name);

// Whether the descriptor is connected to a terminal.
bool isterminal(int fd);

// Ends the process with the status. When a hook is set it is called first;
// a hook that throws keeps the process alive, which lets a test drive whole
// runs in one process. nullptr removes the hook.
void setendhook(void (*hook)(int status));
[[noreturn]] void endprocess(int status);

}  // namespace console::os
