// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Following a function along its paths. Every path starts at the entry
// with the stack pointer where the caller left it; each instruction's
// effect (decode.h) moves it, and each branch splits the path. An address
// reached again no deeper than before adds nothing; one reached deeper
// each time (a push in a loop) is a frame of no known size. Code the
// paths cannot reach through what they follow (a jump through a register)
// is swept in address order, at the frame's deepest, for its calls.
#include "frame.h"

#include "decode.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// How often a path may come back to one address before its frame counts
// as growing without end.
const int mostvisits = 8;

// The targets of the Thumb switch whose helper call is at address
// (length bytes), with index bound known from its last compare.
std::vector<uint32_t> thumbcases(const elfprogram &program, uint32_t address, int length, casetable form,
                                 const pathstate &state) {
  std::vector<uint32_t> targets;
  if (state.lastcompare < 0) return targets;
  const uint32_t table = address + static_cast<uint32_t>(length);
  for (int64_t i = 0; i <= state.lastbound; ++i) {
    uint32_t value = 0;
    switch (form) {
    case casetable::signedbytes:
    case casetable::unsignedbytes: {
      uint32_t half = 0;
      const uint32_t at = table + static_cast<uint32_t>(i);
      if (!readhalf(program, at & ~1u, half)) return {};
      value = (at & 1) ? half >> 8 : half & 0xFF;
      const int32_t offset = form == casetable::signedbytes ? static_cast<int8_t>(value) : static_cast<int32_t>(value);
      targets.push_back(table + static_cast<uint32_t>(2 * offset));
      break;
    }
    case casetable::signedhalves:
    case casetable::unsignedhalves: {
      if (!readhalf(program, table + static_cast<uint32_t>(2 * i), value)) return {};
      const int32_t offset =
          form == casetable::signedhalves ? static_cast<int16_t>(value) : static_cast<int32_t>(value);
      targets.push_back(table + static_cast<uint32_t>(2 * offset));
      break;
    }
    case casetable::words: {
      const uint32_t aligned = (table + 3) & ~3u;
      if (!readword(program, aligned + static_cast<uint32_t>(4 * i), value)) return {};
      targets.push_back(aligned + value);
      break;
    }
    }
  }
  return targets;
}

// A register file where a conditional instruction may or may not have
// written: what both paths agree on.
void merge(pathstate &into, const pathstate &other) {
  for (int r = 0; r < 16; ++r)
    if (into.regs[r].kind != other.regs[r].kind || into.regs[r].value != other.regs[r].value) into.regs[r] = {};
  if (into.lastcompare != other.lastcompare || into.lastbound != other.lastbound) into.lastcompare = -1;
}

class walker {
 public:
  walker(const elfprogram &of, const programfacts &known, uint32_t address, uint32_t size)
      : program(of), facts(known), start(address & ~1u), end(size ? start + size : 0) {
    result.address = start;
    result.thumb = (address & 1) != 0 || kindat(program, start) == codekind::thumb;
  }

  functionframe run() {
    pending.push_back({start, pathstate{}});
    while (!pending.empty()) {
      auto [pc, state] = pending.back();
      pending.pop_back();
      follow(pc, state);
    }
    if (result.incomplete || unresolved) sweep();
    return result;
  }

 private:
  const elfprogram &program;
  const programfacts &facts;
  uint32_t start;
  uint32_t end;  // 0 when not known
  functionframe result;
  std::vector<std::pair<uint32_t, pathstate>> pending;
  std::map<uint32_t, std::pair<int64_t, int>> seen;  // the deepest sp offset at each address, and the visits
  bool unresolved = false;                           // a computed jump inside the function went unfollowed
  uint32_t at = 0;                                   // the instruction being followed
  bool decreased = false;                            // whether a path has moved the stack pointer down yet

  bool inside(uint32_t address) const {
    return end ? address >= start && address < end : address >= start && address < start + 0x10000;
  }

  bool thumbat(uint32_t address) const {
    const codekind kind = kindat(program, address);
    return kind == codekind::data ? result.thumb : kind == codekind::thumb;
  }

  void call(uint32_t target, int64_t depth, bool tail) { result.calls.push_back({target, depth, tail, at}); }

  // How deep the check of the stack's limit whose call is at address
  // reaches: the kit's checks (the compiler plugin's and the link's) load
  // the limit into ip (ldr ip, [ip]), add the depth to it with one or two
  // add ip, ip, #n, compare sp with ip and call when it is lower.
  int64_t checkreach(uint32_t address) const {
    int64_t reach = 0;
    for (uint32_t back = address - 8; back >= start && back + 24 >= address; back -= 4) {
      uint32_t w = 0;
      if (!readword(program, back, w)) break;
      if ((w & 0x0FFFF000) == 0x028CC000) {  // add ip, ip, #imm
        const uint32_t amount = w & 0xFF, rotation = 2 * ((w >> 8) & 0xF);
        reach += rotation ? (amount >> rotation) | (amount << (32 - rotation)) : amount;
        continue;
      }
      if ((w & 0x0FFFFFFF) == 0x059CC000) break;  // ldr ip, [ip]
      return 0;
    }
    return reach;
  }

  // Where a branch to target goes: on along the function, or, leaving it,
  // a tail call.
  void branchto(uint32_t target, const pathstate &state, int64_t depth) {
    const uint32_t entry = target & ~1u;
    if ((end && !inside(entry)) || (!end && entry != start && facts.functionstarts.count(entry)))
      call(target, depth, true);
    else
      pending.push_back({target & ~1u, state});
  }

  void follow(uint32_t pc, pathstate state) {
    for (;;) {
      if (!inside(pc)) return;  // past the end, after a call that does not return
      auto &visit = seen[pc];
      if (visit.second > 0 && visit.first <= state.sp) return;
      if (++visit.second > mostvisits) {
        result.dynamic = true;
        return;
      }
      visit.first = visit.second == 1 ? state.sp : std::min(visit.first, state.sp);
      if (kindat(program, pc) == codekind::data && pc != start) return;  // past a call that does not return
      const pathstate before = state;
      at = pc;
      const effect e = thumbat(pc) ? stepthumb(program, pc, state) : steparm(program, pc, state);
      const int64_t depth = -state.sp;
      if (!decreased && state.sp < before.sp) {
        decreased = true;
        result.pushed = e.pushed;
      }
      result.frame = std::max(result.frame, depth);
      if (e.modeswitch) result.modeswitch = true;
      if (e.spunknown) {
        result.dynamic = true;
        return;
      }
      const uint32_t next = pc + static_cast<uint32_t>(e.length);
      switch (e.kind) {
      case flow::next:
        if (e.conditional) {
          if (state.sp != before.sp) pending.push_back({next, before});
          merge(state, before);
        }
        pc = next;
        continue;
      case flow::branch:
        if (e.target == pc && !e.conditional) return;  // a loop of one instruction: the program stops here
        branchto(e.target, state, depth);
        if (!e.conditional) return;
        state = before;
        pc = next;
        continue;
      case flow::call: {
        const uint32_t target = e.target & ~1u;
        if (facts.framechecks.count(e.target) && e.conditional) {
          result.checkdepth = std::max(result.checkdepth, checkreach(pc));
          state = before;
          pc = next;
          continue;
        }
        auto helper = facts.casehelpers.find(target);
        if (helper != facts.casehelpers.end()) {
          const std::vector<uint32_t> targets = thumbcases(program, pc, e.length, helper->second, before);
          if (targets.empty()) unresolved = true;
          for (uint32_t t : targets) branchto(t, state, depth);
          return;
        }
        if (end && inside(target) && target != start) {  // a long branch within the function
          pending.push_back({target, state});
          return;
        }
        call(e.target, depth, false);
        pc = next;
        continue;
      }
      case flow::callindirect:
        result.indirect = true;
        result.indirectdepth = std::max(result.indirectdepth, depth);
        pc = next;
        continue;
      case flow::jumpindirect:
        result.indirect = true;
        result.indirectdepth = std::max(result.indirectdepth, depth);
        if (depth > 0) unresolved = true;  // a jump with the frame still made is not a tail call
        if (!e.conditional) return;
        state = before;
        pc = next;
        continue;
      case flow::table:
        for (uint32_t t : e.targets) branchto(t, state, depth);
        return;
      case flow::computed:
        unresolved = true;
        if (!e.conditional) return;
        state = before;
        pc = next;
        continue;
      case flow::ret:
        if (!e.conditional) return;
        state = before;
        pc = next;
        continue;
      case flow::stop:
        result.incomplete = true;
        return;
      }
    }
  }

  // The code no path reached, in address order, at the frame's deepest:
  // its calls count.
  void sweep() {
    if (!end) return;
    for (uint32_t pc = start; pc < end;) {
      const bool thumb = thumbat(pc);
      if (kindat(program, pc) == codekind::data || seen.count(pc)) {
        pc += thumb ? 2 : 4;
        continue;
      }
      pathstate state;
      at = pc;
      const effect e = thumb ? stepthumb(program, pc, state) : steparm(program, pc, state);
      if (e.kind == flow::call && !(facts.framechecks.count(e.target) && e.conditional) &&
          !facts.casehelpers.count(e.target & ~1u) && !inside(e.target & ~1u))
        call(e.target, result.frame, false);
      if (e.kind == flow::callindirect) {
        result.indirect = true;
        result.indirectdepth = result.frame;
      }
      if (e.kind == flow::branch && !inside(e.target & ~1u)) call(e.target, result.frame, true);
      pc += static_cast<uint32_t>(e.length > 0 ? e.length : 2);
    }
  }
};

}  // namespace

functionframe analysefunction(const elfprogram &program, const programfacts &facts, uint32_t address, uint32_t size) {
  return walker(program, facts, address, size).run();
}
