// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The rest of what the C library asks of the system. A GBA has no files,
// clock or processes: read and write reach the program's _read and _write
// (newlib's names, which GBA programs define to show or take text);
// without them, standard output and error go to mGBA's log (stop/debuglog.cpp)
// and standard input is at its end; the others fail with ENOSYS, so
// that fopen returns null and time gives -1, and a program that calls them
// still links, as it did with newlib.
#include "runtime.h"

#include <errno.h>
#include <fcntl.h>
#include <stddef.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/times.h>
#include <sys/types.h>

// The program's own output and input, by newlib's names; either may be absent.
extern "C" __attribute__((weak)) int _write(int fd, const char *data, int size);
extern "C" __attribute__((weak)) int _read(int fd, char *data, int size);

namespace {

// The largest piece _write and _read take at once.
const size_t mostatonce = 0x7FFFFFFF;

// Fails a call the way the C library expects: -1 with errno set.
int fail(int error) {
  errno = error;
  return -1;
}

}  // namespace

// Each is weak, so that a program's own takes its place.
extern "C" {

// Writes size bytes to descriptor fd through _write; without it, the standard
// output and error go to mGBA's log and other descriptors are bad.
__attribute__((weak)) ssize_t write(int fd, const void *data, size_t size) {
  const size_t taken = size < mostatonce ? size : mostatonce;
  if (_write) return _write(fd, static_cast<const char *>(data), static_cast<int>(taken));
  if (fd != 1 && fd != 2) return fail(EBADF);
  kitruntime::logwrite(fd, static_cast<const char *>(data), taken);
  return static_cast<ssize_t>(taken);
}

// Reads up to size bytes from descriptor fd through _read; without it, the
// standard input is at its end and other descriptors are bad.
__attribute__((weak)) ssize_t read(int fd, void *data, size_t size) {
  if (_read) return _read(fd, static_cast<char *>(data), static_cast<int>(size < mostatonce ? size : mostatonce));
  if (fd == 0) return 0;
  return fail(EBADF);
}

// What a GBA does not have: each fails with ENOSYS.
__attribute__((weak)) int open(const char *, int, ...) { return fail(ENOSYS); }
__attribute__((weak)) int close(int) { return fail(ENOSYS); }
__attribute__((weak)) off_t lseek(int, off_t, int) { return fail(ENOSYS); }
__attribute__((weak)) int fstat(int, struct stat *) { return fail(ENOSYS); }
__attribute__((weak)) int stat(const char *, struct stat *) { return fail(ENOSYS); }
__attribute__((weak)) int unlink(const char *) { return fail(ENOSYS); }
__attribute__((weak)) int link(const char *, const char *) { return fail(ENOSYS); }
__attribute__((weak)) int gettimeofday(struct timeval *, void *) { return fail(ENOSYS); }
__attribute__((weak)) clock_t times(struct tms *) { return fail(ENOSYS); }
}
