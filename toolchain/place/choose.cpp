// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Choosing the hot code. A candidate is an input section of ARM code in
// ROM (.text) that the run found the CPU in, named so that a linker
// script can name it, and none of: the start-up code, the link's own
// wrappers, the function the BIOS's interrupt vector points at. They are
// taken by samples per byte, most first, while they fit in what IWRAM has
// to spare, each with room for the veneers of its calls out to ROM. A run
// that did not work, or found nothing that takes a share worth moving,
// chooses nothing.
#include "choose.h"

#include "wording.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace {

// What fills the stack until it is used (the start-up code's STACKFILL).
const uint32_t stackfill = 0x57ACC0DE;
// The least share of the samples a section must have, in thousandths, and
// the chosen ones together, to be worth moving.
const uint64_t leastshare = 2;
const uint64_t leasttotal = 20;
// Room for a veneer of a call out to ROM (ldr ip, [pc]; bx ip; a word).
const int64_t veneer = 12;

// Whether text can stand in a linker script's input section description
// without quotes: no blanks, wildcards or parentheses.
bool plain(const std::string &text) { return text.find_first_of(" \t*?[]()\"") == std::string::npos; }

// The section's file as a linker script names it: an object's path, or
// archive:member for "archive(member)"; empty when it cannot be named. An
// object that is gone was the compiler driver's, compiled from a source on
// the link's command line and deleted after it: the next link compiles it
// again under another name in the same folder, so any object (not an
// archive's member, ":") of that folder names it.
std::string scriptfile(const std::string &file) {
  const size_t open = file.find('(');
  if (open == std::string::npos) {
    if (!plain(file)) return "";
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos || std::filesystem::exists(file)) return file;
    return ":" + file.substr(0, slash + 1) + "*";
  }
  if (file.back() != ')') return "";
  const std::string archive = file.substr(0, open), member = file.substr(open + 1, file.size() - open - 2);
  return plain(archive) && plain(member) ? archive + ":" + member : "";
}

bool endswith(const std::string &text, const std::string &tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether file is the kit's start-up code.
bool startup(const std::string &file) { return endswith(file, "/crt0.o"); }

// Whether file is the kit's start-up code or the link's wrappers.
bool kitsown(const std::string &file) { return startup(file) || endswith(file, "/wraps.o"); }

// The distinct addresses outside the section that its ARM code calls or
// branches to: each may need a veneer.
int64_t callsout(const elfprogram &program, const inputsection &s) {
  std::set<uint32_t> targets;
  for (uint32_t at = s.address; at + 4 <= s.address + s.size; at += 4) {
    uint32_t w = 0;
    if (kindat(program, at) != codekind::arm || !readword(program, at, w)) continue;
    if ((w & 0x0E000000) != 0x0A000000 || (w >> 28) == 0xF) continue;
    const int32_t offset = static_cast<int32_t>((w & 0xFFFFFF) << 8) >> 6;
    const uint32_t target = at + 8 + static_cast<uint32_t>(offset);
    if (target < s.address || target >= s.address + s.size) targets.insert(target);
  }
  return static_cast<int64_t>(targets.size());
}

// The name of the function at address, as C++ spells it, or the section's name.
std::string functionat(const elfprogram &program, uint32_t address, const std::string &otherwise) {
  for (const elfsymbol &symbol : program.symbols)
    if (symbol.function && symbol.defined && (symbol.value & ~1u) == address) return readable(symbol.name);
  return otherwise;
}

}  // namespace

int64_t stackreserve(const stackreport &stack, int64_t measured) {
  return std::max<int64_t>({stack.need, 2 * measured + 1024, 1024});
}

int64_t measureddepth(const profile &run, const stackreport &stack) {
  uint32_t at = stack.guardstart;
  for (; at < stack.top && at - 0x03000000 + 4 <= run.iwram.size(); at += 4) {
    const size_t i = at - 0x03000000;
    const uint32_t word = static_cast<uint32_t>(run.iwram[i] | run.iwram[i + 1] << 8 | run.iwram[i + 2] << 16) |
                          static_cast<uint32_t>(run.iwram[i + 3]) << 24;
    if (word != stackfill) break;
  }
  return static_cast<int64_t>(stack.top) - static_cast<int64_t>(at);
}

bool stillfits(const stackreport &stack, int64_t reserve) { return stack.hasstack && stack.available >= reserve; }

std::string scriptpattern(const inputsection &s) { return scriptfile(s.file) + "(" + s.name + ")"; }

std::string switchedoff(const elfprogram &program) {
  const elfsymbol *allowed = findsymbol(program, "__gba_placement");
  if (allowed && allowed->value) return "";
  return "the program keeps its code where it puts it (__gba_rom_code, __gba_multiboot or __gba_iwram_heap)";
}

placement choose(const elfprogram &program, const std::vector<inputsection> &sections, const profile &run,
                 const stackreport &stack) {
  placement p;
  const elfsymbol *iwramend = findsymbol(program, "__iwram_end");
  if (!run.ok) {
    p.skipped = "the profile run did not work: " + run.error;
    return p;
  }
  if (!iwramend || !stack.hasstack) {
    p.skipped = "the program has not the kit's memory map";
    return p;
  }
  // The start-up code's samples (clearing RAM, a few milliseconds) are
  // left out of the shares: they are no part of what the program does, and
  // would hide all of it in a program that runs only a little longer.
  std::vector<std::pair<uint32_t, uint32_t>> startranges;
  for (const inputsection &s : sections)
    if (startup(s.file) && s.size) startranges.push_back({s.address, s.address + s.size});
  for (uint32_t pc : run.samples) {
    bool instart = false;
    for (const auto &range : startranges) instart = instart || (pc >= range.first && pc < range.second);
    if (!instart) ++p.samples;
  }
  p.measureddepth = measureddepth(run, stack);
  p.reserve = stackreserve(stack, p.measureddepth);
  const int64_t stackend = (static_cast<int64_t>(iwramend->value) + 31) / 32 * 32;
  p.spare = static_cast<int64_t>(stack.top) - stack.guard - p.reserve - stackend;
  if (p.spare <= 0) {
    p.skipped = "IWRAM has nothing to spare once the stack keeps what it needs";
    return p;
  }

  // The candidates, by address, and the samples that fall in each.
  const elfsymbol *vector = findsymbol(program, "__interrupt_handler");
  if (!vector) vector = findsymbol(program, "_Z19__interrupt_handlerv");
  std::vector<chosensection> candidates;
  for (const inputsection &s : sections) {
    if (s.output != ".text" || s.size == 0 || kitsown(s.file) || !plain(s.name) || scriptfile(s.file).empty()) continue;
    if (kindat(program, s.address) != codekind::arm) continue;
    if (vector && (vector->value & ~1u) >= s.address && (vector->value & ~1u) < s.address + s.size) continue;
    candidates.push_back({s, "", 0});
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const chosensection &a, const chosensection &b) { return a.section.address < b.section.address; });
  for (uint32_t pc : run.samples) {
    auto after = std::upper_bound(candidates.begin(), candidates.end(), pc,
                                  [](uint32_t a, const chosensection &c) { return a < c.section.address; });
    if (after == candidates.begin()) continue;
    chosensection &c = *std::prev(after);
    if (pc < c.section.address + c.section.size) ++c.samples;
  }

  // Most samples a byte first; ties by more samples, then by address.
  std::vector<chosensection *> ranked;
  for (chosensection &c : candidates)
    if (p.samples && c.samples * 1000 >= leastshare * p.samples) ranked.push_back(&c);
  std::sort(ranked.begin(), ranked.end(), [](const chosensection *a, const chosensection *b) {
    const uint64_t left = a->samples * b->section.size, right = b->samples * a->section.size;
    if (left != right) return left > right;
    if (a->samples != b->samples) return a->samples > b->samples;
    return a->section.address < b->section.address;
  });
  int64_t taken = 0;
  uint64_t covered = 0;
  for (chosensection *c : ranked) {
    const int64_t needs = (static_cast<int64_t>(c->section.size) + 3) / 4 * 4 + veneer * callsout(program, c->section);
    if (taken + needs > p.spare) continue;
    taken += needs;
    covered += c->samples;
    c->function = functionat(program, c->section.address, c->section.name);
    p.chosen.push_back(*c);
  }
  if (covered * 1000 < leasttotal * p.samples) {
    p.chosen.clear();
    p.skipped = "the profile run found nothing hot enough to move";
  }
  return p;
}
