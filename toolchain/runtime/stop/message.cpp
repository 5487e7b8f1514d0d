// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Texts put together for a stop and the log, with no C library printf
// (which would add several KiB to every program) and no division routine:
// decimal digits come from the BIOS's Div (SWI 0x06: r0 / r1, the
// quotient in r0 and the remainder in r1). A text goes into a message, or
// straight into mGBA's log, which needs no room on the stack.
#include "runtime.h"

namespace kitruntime {

namespace {

// Where a text goes: a message, or the log at a level.
struct sink {
  message *m;
  int level;
};

// Adds one byte: to the message, if there is room for it and the ending
// zero (a text that has no more room ends in "...", which says so), or to
// the log.
void add(sink &to, char c) {
  if (!to.m) {
    logput(to.level, c);
    return;
  }
  message &m = *to.m;
  if (m.length >= static_cast<int>(sizeof m.text) - 1) {
    m.text[m.length - 3] = m.text[m.length - 2] = m.text[m.length - 1] = '.';
    return;
  }
  m.text[m.length++] = c;
  m.text[m.length] = 0;
}

// Adds value in hexadecimal (0x and eight digits) or in decimal; the
// BIOS divides signed numbers, so a decimal value is below 2^31.
void addnumber(sink &m, uintptr_t value, bool hexadecimal) {
  char digits[8];
  int count = 0;
  if (hexadecimal) {
    add(m, '0');
    add(m, 'x');
  }
  do {
    uintptr_t digit = value & 15;
    if (hexadecimal) {
      value >>= 4;
    } else {
      register uintptr_t quotient __asm__("r0") = value;
      register uintptr_t remainder __asm__("r1") = 10;
      __asm__("swi 0x06" : "+r"(quotient), "+r"(remainder) : : "r3");
      value = quotient;
      digit = remainder;
    }
    digits[count++] = "0123456789ABCDEF"[digit];
  } while (count < (hexadecimal ? 8 : 1) || value != 0);
  while (count > 0) add(m, digits[--count]);
}

// Adds pattern, each of texthex, textdecimal and texttext in it standing
// for the next of args.
void formatto(sink &m, const char *pattern, const uintptr_t *args) {
  for (; *pattern; ++pattern) {
    const char c = *pattern;
    if (c == texthex || c == textdecimal) {
      addnumber(m, *args++, c == texthex);
    } else if (c == texttext) {
      // NOLINTNEXTLINE(performance-no-int-to-ptr): the argument is a text's address
      for (const char *text = reinterpret_cast<const char *>(*args++); *text; ++text) add(m, *text);
    } else {
      add(m, c);
    }
  }
}

}  // namespace

void format(message &m, const char *pattern, const uintptr_t *args) {
  sink to{&m, 0};
  formatto(to, pattern, args);
}

void logformat(int level, const char *pattern, const uintptr_t *args) {
  sink to{nullptr, level};
  formatto(to, pattern, args);
}

}  // namespace kitruntime
