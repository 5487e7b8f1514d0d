// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// gbastack: the kit's gcc runs it on every program it links. It works out
// the stack the program needs and the stack it has (stack.h), warns when
// the need is larger, and writes into the program what its start-up code
// and its stop need: the stack guard's size, and the figures a stack
// overflow's stop shows. With --print it also prints its figures. With
// --wraps STUBS.s it only writes into STUBS.s a wrapper with a check of
// the stack's limit for each function of the libraries whose large frames
// no check covers, and prints the functions' names, a line each: the
// kit's gcc then links again, with --wrap for each.
#include "elf.h"
#include "wording.h"
#include "stack.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The figures a stack overflow's stop shows (__gba_stack_report, in
// runtime/stop/stackguard.cpp): the need, the stack there is, what was
// not counted (1 recursion, 2 calls through pointers) and in which
// function, as a text of at most 39 bytes.
const uint32_t notcountedrecursion = 1;
const uint32_t notcountedpointers = 2;
const size_t reportname = 40;

std::string chaintext(const std::vector<chainlink> &chain) {
  std::string text;
  for (const chainlink &link : chain) {
    if (!text.empty()) text += " > ";
    text += link.name + " (" + grouped(link.frame) + (text.empty() ? " bytes)" : ")");
  }
  return text;
}

// Up to a few names, and how many more.
std::string namelist(const std::vector<std::string> &names) {
  const size_t shown = 4;
  std::string text;
  for (size_t i = 0; i < names.size() && i < shown; ++i) text += (i ? ", " : "") + names[i];
  if (names.size() > shown) text += " and " + std::to_string(names.size() - shown) + " more";
  return text;
}

std::vector<uint8_t> littleendian(uint32_t value) {
  return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 24)};
}

void warn(const std::string &program, const stackreport &r) {
  std::fprintf(stderr,
               "%s: warning: the stack may overflow: the deepest call chain needs %s bytes, and the program's stack "
               "has %s (from 0x%08X down to 0x%08X)\n",
               program.c_str(), grouped(r.need).c_str(), grouped(r.available).c_str(), r.top,
               static_cast<uint32_t>(r.guardstart + r.guard));
  std::fprintf(stderr, "%s: note: the chain: %s\n", program.c_str(), chaintext(r.entrychain).c_str());
  if (r.interruptneed)
    std::fprintf(stderr, "%s: note: and an interrupt at its deepest: %s\n", program.c_str(),
                 chaintext(r.interruptchain).c_str());
  std::string notcounted;
  if (!r.recursive.empty()) notcounted += "recursion in " + namelist(r.recursive);
  if (!r.indirect.empty()) notcounted += (notcounted.empty() ? "" : "; ") + ("calls through pointers in " + namelist(r.indirect));
  if (!r.dynamic.empty())
    notcounted += (notcounted.empty() ? "" : "; ") + ("stack allocated at run time in " + namelist(r.dynamic));
  if (!r.unhandled.empty()) notcounted += (notcounted.empty() ? "" : "; ") + namelist(r.unhandled);
  if (!notcounted.empty()) std::fprintf(stderr, "%s: note: not counted: %s\n", program.c_str(), notcounted.c_str());
}

void print(const stackreport &r) {
  std::printf("need %lld\nbound %lld\nentry %lld\ninterrupt %lld\navailable %lld\nguard %lld\nguardstart 0x%08X\ntop 0x%08X\n",
              static_cast<long long>(r.need), static_cast<long long>(r.bound), static_cast<long long>(r.entryneed),
              static_cast<long long>(r.interruptneed), static_cast<long long>(r.available),
              static_cast<long long>(r.guard), r.guardstart, r.top);
  std::printf("largest unchecked %lld %s\n", static_cast<long long>(r.largestunchecked), r.largestuncheckedname.c_str());
  for (const auto &w : r.wraps) std::printf("wrap %s %lld\n", w.first.c_str(), static_cast<long long>(w.second));
  std::printf("chain %s\n", chaintext(r.entrychain).c_str());
  if (r.interruptneed) std::printf("interrupt chain %s\n", chaintext(r.interruptchain).c_str());
  std::printf("bound chain %s\n", chaintext(r.boundchain).c_str());
  for (const std::string &name : r.recursive) std::printf("recursive %s\n", name.c_str());
  for (const std::string &name : r.indirect) std::printf("indirect %s\n", name.c_str());
  for (const std::string &name : r.dynamic) std::printf("dynamic %s\n", name.c_str());
  for (const std::string &name : r.unhandled) std::printf("unhandled %s\n", name.c_str());
}

// Writes the guard's size and the stop's figures into the program, and
// where the guard is into the dispatcher's words, when it has them.
bool record(elfprogram &program, const stackreport &r) {
  bool ok = true;
  if (const elfsymbol *layout = findsymbol(program, "__gba_stack_layout")) {
    std::vector<uint8_t> words = littleendian(r.guardstart);
    for (uint8_t b : littleendian(static_cast<uint32_t>(r.guard))) words.push_back(b);
    ok = writebytes(program, layout->value, words) && ok;
  }
  const std::pair<const char *, uint32_t> dispatcherwords[] = {
      {"__intrdispatch_guard", r.guardstart},
      {"__intrdispatch_next", r.guardstart},
      {"__intrdispatch_limit", r.guardstart + static_cast<uint32_t>(r.guard)}};
  for (const auto &word : dispatcherwords)
    if (const elfsymbol *at = findsymbol(program, word.first)) ok = writebytes(program, at->value, littleendian(word.second)) && ok;
  if (const elfsymbol *stopreport = findsymbol(program, "__gba_stack_report")) {
    std::vector<uint8_t> bytes = littleendian(static_cast<uint32_t>(r.need));
    const uint32_t flags = (r.recursive.empty() ? 0 : notcountedrecursion) | (r.indirect.empty() ? 0 : notcountedpointers);
    for (uint8_t b : littleendian(static_cast<uint32_t>(r.available))) bytes.push_back(b);
    for (uint8_t b : littleendian(flags)) bytes.push_back(b);
    std::string name = !r.recursive.empty() ? r.recursive.front() : !r.indirect.empty() ? r.indirect.front() : "";
    name.resize(reportname - 1 < name.size() ? reportname - 1 : name.size());
    for (size_t i = 0; i < reportname; ++i) bytes.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
    ok = writebytes(program, stopreport->value, bytes) && ok;
  }
  return ok;
}

// Writes the wrappers: each checks that the stack pointer less depth is not
// below the limit (calling the kit's __gba_stack_frame_overflow if it is,
// as a frame's own check does) and goes on to the function, which returns
// to the caller. ARM code; ip and the flags are free at a call.
bool writestubs(const std::string &path, const std::map<std::string, int64_t> &wraps) {
  std::FILE *out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  std::fprintf(out, "@ The link's checks of the stack before functions whose frames no check covers.\n"
                    "    .syntax unified\n    .arm\n");
  for (const auto &w : wraps) {
    const char *name = w.first.c_str();
    const long long depth = w.second > 0xFFFF ? 0xFFFF : w.second;
    std::fprintf(out,
                 "    .section .text.__wrap_%s, \"ax\", %%progbits\n    .align 2\n    .global __wrap_%s\n"
                 "    .type __wrap_%s, %%function\n__wrap_%s:\n"
                 "    ldr ip, 1f\n    ldr ip, [ip]\n    add ip, ip, #%lld\n    add ip, ip, #%lld\n"
                 "    cmp sp, ip\n    blcc __gba_stack_frame_overflow\n    ldr ip, 2f\n    bx ip\n"
                 "1:  .word __gba_stack_limit\n2:  .word __real_%s\n    .size __wrap_%s, . - __wrap_%s\n",
                 name, name, name, name, depth & ~0xFFLL, depth & 0xFF, name, name, name);
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool printing = false, listing = false;
  std::string stubs;
  for (bool more = true; more && !args.empty();) {
    const std::string option = args.front();
    more = option == "--print" || option == "--functions" || (option == "--wraps" && args.size() > 1);
    if (!more) break;
    args.erase(args.begin());
    if (option == "--print") printing = true;
    if (option == "--functions") listing = true;
    if (option == "--wraps") {
      stubs = args.front();
      args.erase(args.begin());
    }
  }
  if (args.size() != 1) {
    std::fprintf(stderr, "gbastack: usage: gbastack [--print] [--functions] [--wraps STUBS.s] PROGRAM.elf\n");
    return 2;
  }
  const std::string path = args.front();
  elfprogram program;
  std::string error;
  if (!readelf(path, program, error)) {
    std::fprintf(stderr, "gbastack: %s\n", error.c_str());
    return 1;
  }
  const stackreport report = analysestack(program, listing);
  if (!stubs.empty()) {
    if (!writestubs(stubs, report.wraps)) {
      std::fprintf(stderr, "gbastack: cannot write %s\n", stubs.c_str());
      return 1;
    }
    for (const auto &w : report.wraps) std::printf("%s\n", w.first.c_str());
    return 0;
  }
  if (printing) print(report);
  if (!report.hasstack) return 0;
  if (report.need > report.available) warn(path, report);
  if (!record(program, report) || !writeelf(program, path, error)) {
    std::fprintf(stderr, "gbastack: %s: %s\n", path.c_str(), error.empty() ? "cannot record the stack's figures" : error.c_str());
    return 1;
  }
  return 0;
}
