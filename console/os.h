// Thin layer over the POSIX calls that the console needs: whole writes,
// block reads, read-only opens and zeroed pages.
//
// A descriptor may be in non-blocking mode without the program asking for
// it (another program on the same terminal or pipe set it, and the mode
// belongs to the open file, which every process on it shares). A read or
// a write that the system answers with EAGAIN or EWOULDBLOCK is therefore
// not a failure: the call waits in poll(2) until the descriptor is ready
// and tries again, using no processor time while it waits. An interrupted
// call (EINTR) is tried again at once. Neither changes the bytes or the
// boundaries of the writes that the program asks for.
#pragma once

#include <cstddef>
#include <string>

namespace console::os {

// Writes all n bytes, continuing after short writes, interrupted calls and
// a descriptor that is not ready. Returns false when the system refuses
// the bytes. It calls only write(2) and poll(2) and allocates nothing, so
// it is async-signal-safe: signal handlers use it.
bool writeall(int fd, const char* bytes, std::size_t n);

// Reads up to n bytes; retries interrupted calls and waits while the
// descriptor has nothing to give yet. Returns the byte count, 0 at end of
// stream and -1 on failure.
long readsome(int fd, char* into, std::size_t n);

// Opens a file read-only; the name goes to the system unchanged.
// Returns the descriptor, or -1 when it cannot be opened, is a directory
// or has a NUL byte in its name.
int openread(const std::string& name);

void closefd(int fd);

// The calls of a file written whole under a new name (newfile.h). Each
// returns false, or -1, with errno saying why; interrupted calls are tried
// again.
// Creates a file that does not exist yet, for writing, with the mode that
// the umask leaves of 0666.
int createnew(const std::string& name);
// Closes the descriptor after its data have reached the device.
bool syncandclose(int fd);
// Gives the file at "from" the name "to" as well, which must not exist: a
// hard link, or where the file system has none, a rename that replaces
// nothing (then "from" is gone).
bool linknew(const std::string& from, const std::string& to);
// Removes a name; async-signal-safe.
void removename(const char* name);
// Whether the name is a folder.
bool isfolder(const std::string& name);

// Whether the descriptor is connected to a terminal.
bool isterminal(int fd);

// Private pages of at least n bytes that the system zeroes when they are
// first touched, so that memory never used costs nothing. nullptr when the
// system refuses them. unmappages gives back what mappages gave.
void* mappages(std::size_t n);
void unmappages(void* pages, std::size_t n);

}  // namespace console::os
