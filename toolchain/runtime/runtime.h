// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the parts of the kit's runtime give each other: texts put together
// without the C library's printf, mGBA's debug log, the stop, and the
// stack guard. A program never sees these names.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace kitruntime {

// A text of at most 511 bytes, always ended by a zero; what does not fit
// is left off, and the text then ends in "...". It starts empty.
struct message {
  message() { text[0] = 0; }
  char text[512];
  int length = 0;
};

// What stands in a format's pattern for each of its arguments, in turn:
// a number in hexadecimal (0x and eight digits), a number in decimal
// (below 2^31), a text.
constexpr char texthex = 1;
constexpr char textdecimal = 2;
constexpr char texttext = 3;

// Adds pattern to m, each of texthex, textdecimal and texttext in it
// standing for the next of args.
void format(message &m, const char *pattern, const uintptr_t *args);

// The levels of mGBA's debug log (below).
constexpr int logfatal = 0;
constexpr int logerror = 1;
constexpr int logwarning = 2;
constexpr int loginfo = 3;
constexpr int logdebug = 4;

// Puts pattern into mGBA's log at level, as format puts it into a message.
void logformat(int level, const char *pattern, const uintptr_t *args);

// Adds c to the line mGBA's debug log is putting together at level and
// sends the line at a line end, when it is full (255 bytes) or before a
// byte of another level; does nothing where mGBA is absent.
void logput(int level, char c);

// Puts what the program writes to file fd (1, standard output, at level
// info, or 2, standard error, as warnings) into the log.
void logwrite(int fd, const char *data, size_t size);

// Sends the line the log is putting together, if any (and if at level,
// when level is not -1).
void logflush(int level = -1);

// Whether a stop has begun: the rest of the run is the stop's.
bool stopping();

// What writes out the standard streams, once a program has used them
// (system/streams.cpp sets it), so that a stop shows what they still hold; null
// before.
extern void (*flushstreams)();

// Stops the program for good: interrupts, DMA and sound stopped, the
// program's __gba_stop_hook called, the stop screen drawn with title and
// details, both sent to mGBA's log, and _exit(status).
[[noreturn]] void stop(int kind, const char *title, const char *details, int status);

// Whether the stack guard still holds what fills it.
bool stackguardintact();

// The lowest address of the stack that no longer holds what fills it: how
// deep the stack went (the stack's top when it was never used).
uintptr_t stackdeepest();

// Puts into mGBA's log, at its debug level, how deep the stack went.
void logstackdeepest();

// Moves the stack guard up to the word-aligned address at or above limit
// (the end of a heap in IWRAM), if that is higher than where it is and
// below the stack in use.
void raisestackguard(uintptr_t limit);

}  // namespace kitruntime
