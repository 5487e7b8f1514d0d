// SPDX-License-Identifier: MIT
// The standard streams. What a program writes to stdout and stderr (printf,
// puts, std::cout, a failed assert's message) reaches _write(fd, data,
// size) when the program defines one, the hook GBA programs know from
// newlib, and goes nowhere when it does not; stdin reads through _read and
// is at its end without one (read and write, system.cpp). stdout is line
// buffered and stderr unbuffered, as on a terminal; what stdout still holds
// when the program exits is written out first. setvbuf and fflush work as
// usual, fflush(NULL) too. Linked only into programs that use the streams.
#include <stdio.h>
// The C library's buffered streams, which the standard streams are; the
// header declares its functions without C linkage for C++.
extern "C" {
#include <stdio-bufio.h>
}
#include <stdlib.h>
#include <unistd.h>

namespace {

void flushatexit();

// Whether the streams are written out at exit yet; in EWRAM, as the rest.
__attribute__((section(".sbss"))) bool arranged;

// Puts c into a stream's buffer; the first output arranges for the
// streams to be written out when the program exits.
int put(char c, FILE *f) {
  if (!arranged) arranged = atexit(flushatexit) == 0;
  return __bufio_put(c, f);
}

// The buffers, in EWRAM with the C library's other data; stderr's one byte
// makes it unbuffered, each byte written out as it comes.
const int outsize = 128, insize = 64;
__attribute__((section(".sbss"))) char outbuffer[outsize];
__attribute__((section(".sbss"))) char inbuffer[insize];
__attribute__((section(".sbss"))) char errbuffer[1];

// The stream behind f; the C library's FILE is its first member.
__file_bufio &bufio(FILE *f) { return *reinterpret_cast<__file_bufio *>(f); }

// Changes a stream's buffering (setvbuf). Without a buffer of the
// program's, the stream keeps its own, so that no buffer is ever
// allocated; unbuffered is a buffer of one byte.
int setbuffering(FILE *f, char *buffer, int mode, size_t size) {
  if (__bufio_flush(f) < 0) return -1;
  __file_bufio &b = bufio(f);
  if (mode == _IONBF) {
    if (!buffer) buffer = b.buf;
    size = 1;
  } else if (!buffer || size == 0) {
    buffer = f == stdout ? outbuffer : f == stdin ? inbuffer : b.buf;
    size = static_cast<size_t>(f == stdout ? outsize : f == stdin ? insize : b.size);
  }
  b.buf = buffer;
  b.size = static_cast<int>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
  b.bflags = mode == _IOLBF ? __BLBF : 0;
  b.len = 0;
  b.off = 0;
  return 0;
}

// Closes a standard stream (fclose): what it holds is written out, and
// it reads and writes nothing after.
int closestream(FILE *f) {
  const int flushed = __bufio_flush(f);
  f->flags = static_cast<uint8_t>(f->flags & ~(__SRD | __SWR));
  return flushed < 0 ? EOF : 0;
}

// A standard stream over descriptor fd: its buffer, read or write, and its
// buffering; a buffered stream of the C library's (bufio) that cannot seek.
constexpr __file_bufio standardstream(int fd, char *buffer, int size, uint8_t rw, uint8_t bflags) {
  __file_bufio stream{};
  __file &file = stream.xfile.cfile.file;
  file.flags = static_cast<uint8_t>(rw | __SCLOSE | __SEXT | __SBUF);
  file.put = put;
  file.get = __bufio_get;
  file.flush = __bufio_flush;
  stream.xfile.cfile.close = closestream;
  stream.xfile.setvbuf = setbuffering;
  stream.fd = fd;
  stream.bflags = bflags;
  stream.buf = buffer;
  stream.size = size;
  stream.read = read;
  stream.write = write;
  return stream;
}

// The three streams, initialised data in EWRAM.
__attribute__((section(".ewram.streams"))) __file_bufio in = standardstream(0, inbuffer, insize, __SRD, 0);
__attribute__((section(".ewram.streams"))) __file_bufio out = standardstream(1, outbuffer, outsize, __SWR, __BLBF);
__attribute__((section(".ewram.streams"))) __file_bufio err = standardstream(2, errbuffer, 1, __SWR, 0);

void flushatexit() { (void)fflush(nullptr); }

}  // namespace

FILE *const stdin = &in.xfile.cfile.file;
FILE *const stdout = &out.xfile.cfile.file;
FILE *const stderr = &err.xfile.cfile.file;

// Writes out what stream holds, or what every standard stream holds when
// stream is null, which the C library's own fflush does not take.
extern "C" __attribute__((weak)) int fflush(FILE *stream) {
  if (stream) return stream->flush ? stream->flush(stream) : 0;
  const int outflushed = fflush(stdout), errflushed = fflush(stderr);
  return outflushed == 0 && errflushed == 0 ? 0 : EOF;
}
