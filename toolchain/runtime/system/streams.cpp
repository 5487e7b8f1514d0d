// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The standard streams. What a program writes to stdout and stderr (printf,
// puts, std::cout, a failed assert's message) reaches _write(fd, data,
// size) when the program defines one, the hook GBA programs know from
// newlib, and to mGBA's log when it does not; stdin reads through _read and
// is at its end without one (read and write, system.cpp). stdout is line
// buffered and stderr unbuffered, as on a terminal; what stdout still holds
// when the program exits is written out first, and before stdin waits for
// input. setvbuf and fflush work as usual, fflush(NULL) too.
// The streams are the C library's FILE with buffering of their own, not
// its buffered files: those bring malloc along, which would clash with a
// program's own. Linked only into programs that use the streams.
#include "runtime.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// One standard stream: the C library's FILE (first, so that the library's
// pointer is the stream's), the descriptor, and the buffer: what it holds
// (len bytes, read from off on for input) and how it flushes.
struct stream {
  __file_ext file;
  int fd;
  char *own;  // the stream's own buffer, and its size
  int ownsize;
  char *buffer;
  int size;
  int len;
  int off;
  int mode;  // _IOFBF, _IOLBF or _IONBF
};

// The stream behind a FILE.
stream &of(FILE *f) { return *reinterpret_cast<stream *>(f); }

// Whether the streams are written out at exit yet; in EWRAM, with the rest.
__attribute__((section(".sbss.arranged"))) bool arranged;

void flushatexit();

// Hands what an output stream holds to write, all of it.
int flush(FILE *f) {
  stream &s = of(f);
  int done = 0;
  while (done < s.len) {
    const ssize_t written = write(s.fd, s.buffer + done, static_cast<size_t>(s.len - done));
    if (written <= 0) {
      s.len = 0;
      return EOF;
    }
    done += static_cast<int>(written);
  }
  s.len = 0;
  return 0;
}

// Puts c into an output stream; the first output arranges for the streams
// to be written out when the program exits or stops.
int put(char c, FILE *f) {
  if (!arranged) {
    arranged = atexit(flushatexit) == 0;
    kitruntime::flushstreams = flushatexit;
  }
  stream &s = of(f);
  if (s.mode == _IONBF) return write(s.fd, &c, 1) == 1 ? static_cast<unsigned char>(c) : EOF;
  s.buffer[s.len++] = c;
  if (s.len == s.size || (s.mode == _IOLBF && c == '\n')) return flush(f) == 0 ? static_cast<unsigned char>(c) : EOF;
  return static_cast<unsigned char>(c);
}

// Takes the next byte of an input stream, reading more when it has none;
// stdout is written out first, so that a prompt shows before the wait.
int get(FILE *f) {
  stream &s = of(f);
  if (s.off == s.len) {
    (void)fflush(stdout);
    s.off = s.len = 0;
    const ssize_t got = read(s.fd, s.buffer, static_cast<size_t>(s.mode == _IONBF ? 1 : s.size));
    if (got < 0) return _FDEV_ERR;
    if (got == 0) return _FDEV_EOF;
    s.len = static_cast<int>(got);
  }
  return static_cast<unsigned char>(s.buffer[s.off++]);
}

// Closes a stream (fclose): what it holds is written out, and it reads and
// writes nothing after.
int closestream(FILE *f) {
  const int flushed = (f->flags & __SWR) ? flush(f) : 0;
  f->flags = static_cast<uint8_t>(f->flags & ~(__SRD | __SWR));
  return flushed;
}

// Changes a stream's buffering (setvbuf), after writing out what it holds:
// the program's buffer, or the stream's own when it gives none.
int setbuffering(FILE *f, char *buffer, int mode, size_t size) {
  if (mode != _IOFBF && mode != _IOLBF && mode != _IONBF) return -1;
  if ((f->flags & __SWR) && flush(f) < 0) return -1;
  stream &s = of(f);
  if (!buffer || size == 0 || mode == _IONBF) {
    buffer = s.own;
    size = static_cast<size_t>(s.ownsize);
  }
  s.buffer = buffer;
  s.size = static_cast<int>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
  s.mode = mode;
  s.len = s.off = 0;
  return 0;
}

// The buffers, in EWRAM with the C library's other data.
const int outsize = 128, insize = 64, errsize = 64;
__attribute__((section(".sbss.outbuffer"))) char outbuffer[outsize];
__attribute__((section(".sbss.inbuffer"))) char inbuffer[insize];
__attribute__((section(".sbss.errbuffer"))) char errbuffer[errsize];

// A standard stream over descriptor fd, reading or writing (rw), with its
// own buffer and buffering.
constexpr stream standardstream(int fd, uint8_t rw, char *buffer, int size, int mode) {
  stream s{};
  __file &file = s.file.cfile.file;
  file.flags = static_cast<uint8_t>(rw | __SCLOSE | __SEXT);
  file.put = put;
  file.get = get;
  file.flush = flush;
  s.file.cfile.close = closestream;
  s.file.setvbuf = setbuffering;
  s.fd = fd;
  s.own = s.buffer = buffer;
  s.ownsize = s.size = size;
  s.mode = mode;
  return s;
}

// The three streams, initialised data in EWRAM.
__attribute__((section(".ewram.streams"))) stream in = standardstream(0, __SRD, inbuffer, insize, _IOLBF);
__attribute__((section(".ewram.streams"))) stream out = standardstream(1, __SWR, outbuffer, outsize, _IOLBF);
__attribute__((section(".ewram.streams"))) stream err = standardstream(2, __SWR, errbuffer, errsize, _IONBF);

void flushatexit() { (void)fflush(nullptr); }

}  // namespace

FILE *const stdin = &in.file.cfile.file;
FILE *const stdout = &out.file.cfile.file;
FILE *const stderr = &err.file.cfile.file;

// Writes out what stream holds, or what every standard stream holds when
// stream is null, which the C library's own fflush does not take. A line
// a buffered stream has only begun goes to mGBA's log as it is; an
// unbuffered one's (stderr's, which C++'s std::cerr flushes after every
// piece) goes on until it ends.
extern "C" __attribute__((weak)) int fflush(FILE *stream) {
  if (stream) {
    const int flushed = (stream->flags & __SWR) && stream->flush ? stream->flush(stream) : 0;
    if ((stream->flags & __SWR) && of(stream).mode != _IONBF)
      kitruntime::logflush(of(stream).fd == 2 ? kitruntime::logwarning : kitruntime::loginfo);
    return flushed;
  }
  const int outflushed = fflush(stdout), errflushed = fflush(stderr);
  return outflushed == 0 && errflushed == 0 ? 0 : EOF;
}
