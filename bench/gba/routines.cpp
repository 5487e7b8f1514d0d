// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// memcpy, memset and division as a game calls them, timed on the GBA
// itself: each case runs between the start and the stop of timers 0 and 1
// cascaded (one count a CPU cycle), less what starting and stopping them
// takes, and goes to mGBA's debug output as one line, "name cycles".
// Copies and sets are of 4 KiB between and in IWRAM, EWRAM, ROM and VRAM,
// between pointers 1 and 3 bytes apart, and of 8, 16 and 64 bytes (the
// mean of 64 calls); divisions are the mean over a fixed table of 64
// operand pairs, small and large divisors, less the same loop that adds
// instead of dividing. What the calls themselves cost, from the program's
// code in ROM, is measured too: a copy and a set of 0 bytes, and a call
// of a function in IWRAM that does nothing. Every call goes through a
// volatile pointer or volatile operands, so that the compiler can neither
// inline nor fold it.
//
// Hardware facts: TM0CNT_L/H 0x04000100/02, TM1CNT_L/H 0x04000104/06 (bit
// 7 on, bit 2 counts the lower timer's overflows), WAITCNT 0x04000204
// (0x4317: ROM at 3/1 wait states, prefetch on, as games set it), VRAM at
// 0x06000000; mGBA's debug output: 0xC0DE to 0x04FFF780 turns it on, the
// text goes to 0x04FFF600, 0x103 to 0x04FFF700 sends it at level 3.

#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace {

volatile uint16_t *const waitcontrol = reinterpret_cast<volatile uint16_t *>(0x04000204);
volatile uint16_t *const timer0count = reinterpret_cast<volatile uint16_t *>(0x04000100);
volatile uint16_t *const timer0control = reinterpret_cast<volatile uint16_t *>(0x04000102);
volatile uint16_t *const timer1count = reinterpret_cast<volatile uint16_t *>(0x04000104);
volatile uint16_t *const timer1control = reinterpret_cast<volatile uint16_t *>(0x04000106);
unsigned char *const videoram = reinterpret_cast<unsigned char *>(0x06000000);

// Sends "name value" to mGBA's debug output.
void report(const char *name, uint32_t value) {
  *reinterpret_cast<volatile uint16_t *>(0x04FFF780) = 0xC0DE;
  volatile char *text = reinterpret_cast<volatile char *>(0x04FFF600);
  int at = 0;
  while (*name) text[at++] = *name++;
  text[at++] = ' ';
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) text[at++] = digits[--count];
  *reinterpret_cast<volatile uint16_t *>(0x04FFF700) = 0x103;
}

void starttimers() {
  *timer0control = 0;
  *timer1control = 0;
  *timer0count = 0;
  *timer1count = 0;
  *timer1control = 0x84;
  *timer0control = 0x80;
}

uint32_t stoptimers() {
  *timer0control = 0;
  return uint32_t(*timer1count) << 16 | *timer0count;
}

uint32_t overhead;

// Cycles what runs between the two calls takes.
template <typename work>
uint32_t cycles(work w) {
  starttimers();
  w();
  return stoptimers() - overhead;
}

unsigned char iwrama[4096 + 8] __attribute__((aligned(4)));
unsigned char iwramb[4096 + 8] __attribute__((aligned(4)));
__attribute__((section(".sbss"), aligned(4))) unsigned char ewrama[4096 + 8];
__attribute__((section(".sbss"), aligned(4))) unsigned char ewramb[4096 + 8];
__attribute__((aligned(4))) const unsigned char rom[4096] = {1, 2, 3};

// A function that does nothing, in IWRAM as the kit's routines are, called
// as a division is: what calling them from ROM costs.
__attribute__((section(".iwram"), noipa)) uint32_t nothing(uint32_t a, uint32_t b) { return a ^ b; }

void *(*volatile copy)(void *, const void *, size_t) = memcpy;
void *(*volatile set)(void *, int, size_t) = memset;

const uint32_t pairs[64][2] = {
    {0xFFFFFFFFu, 3},         {100000, 7},           {123456789, 1000},      {0x80000000u, 10},
    {4000000000u, 65535},     {65536, 256},          {1000, 33},             {0x7FFFFFFF, 0x12345},
    {12345, 12346},           {999999, 999},         {0xDEADBEEFu, 0x1234},  {40960, 768},
    {5000000, 1234567},       {300, 7},              {0x12345678, 0x87},     {1u << 20, 3},
    {0xCAFEBABEu, 0xBEEF},    {77777, 77},           {3000000000u, 1000000}, {255, 16},
    {0x0FFFFFFF, 0x0FFF},     {48000, 60},           {1234, 1234},           {0xFFFF0000u, 0xFFFF},
    {987654321, 123456789},   {160 << 8, 240},       {7, 3},                 {0x40000000, 0x4000},
    {2147483647, 16807},      {86400, 3600},         {0xABCDEF01u, 0x123},   {555555, 5555},
};

// The table's other half: the first half's dividends with other divisors.
void filltable(uint32_t (*table)[2]) {
  for (int i = 0; i < 32; ++i) {
    table[i][0] = pairs[i][0];
    table[i][1] = pairs[i][1];
    table[32 + i][0] = pairs[i][0] ^ 0x5A5A5A5A;
    table[32 + i][1] = pairs[31 - i][1] + 1;
  }
}

uint32_t table[64][2];
volatile uint32_t sink;

}  // namespace

int main() {
  *waitcontrol = 0x4317;
  starttimers();
  overhead = stoptimers();
  filltable(table);

  report("copy_nothing", cycles([] { copy(iwramb, iwrama, 0); }));
  report("set_nothing", cycles([] { set(iwrama, 0, 0); }));
  report("copy_iwram_iwram", cycles([] { copy(iwramb, iwrama, 4096); }));
  report("copy_ewram_ewram", cycles([] { copy(ewramb, ewrama, 4096); }));
  report("copy_rom_vram", cycles([] { copy(videoram, rom, 4096); }));
  report("copy_iwram_vram", cycles([] { copy(videoram + 8192, iwrama, 4096); }));
  report("set_iwram", cycles([] { set(iwrama, 0x55, 4096); }));
  report("set_ewram", cycles([] { set(ewrama, 0x55, 4096); }));
  report("set_vram", cycles([] { set(videoram, 0x55, 4096); }));
  report("copy_iwram_1_apart", cycles([] { copy(iwramb + 1, iwrama, 4096); }));
  report("copy_iwram_3_apart", cycles([] { copy(iwramb + 3, iwrama, 4096); }));
  report("copy_ewram_1_apart", cycles([] { copy(ewramb + 1, ewrama, 4096); }));
  report("copy_8_bytes", cycles([] {
           for (int i = 0; i < 64; ++i) copy(iwramb + 8 * (i & 7), iwrama + 8 * i, 8);
         }) / 64);
  report("copy_16_bytes", cycles([] {
           for (int i = 0; i < 64; ++i) copy(iwramb + 16 * (i & 7), iwrama + 16 * i, 16);
         }) / 64);
  report("copy_64_bytes", cycles([] {
           for (int i = 0; i < 64; ++i) copy(iwramb + 64 * (i & 7), iwrama + 64 * i, 64);
         }) / 64);

  uint32_t(*volatile operands)[2] = table;
  const uint32_t added = cycles([operands] {
    for (int i = 0; i < 64; ++i) sink = operands[i][0] + operands[i][1];
  });
  report("call_nothing", (cycles([operands] {
                            for (int i = 0; i < 64; ++i) sink = nothing(operands[i][0], operands[i][1]);
                          }) - added) / 64);
  report("divide_unsigned", (cycles([operands] {
                               for (int i = 0; i < 64; ++i) sink = operands[i][0] / operands[i][1];
                             }) - added) / 64);
  report("divide_signed", (cycles([operands] {
                             for (int i = 0; i < 64; ++i)
                               sink = static_cast<uint32_t>(static_cast<int32_t>(operands[i][0]) /
                                                            static_cast<int32_t>(operands[i][1]));
                           }) - added) / 64);
  report("divide_64_bit", (cycles([operands] {
                             for (int i = 0; i < 64; ++i)
                               sink = static_cast<uint32_t>((uint64_t(operands[i][0]) << 20 | operands[i][1]) /
                                                            operands[i][1]);
                           }) - added) / 64);
  report("done", 1);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
