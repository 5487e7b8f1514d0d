// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The program's call graph, from each function's frame and calls
// (frame.h), and its deepest chains.
#include "stack.h"

#include "frame.h"
#include "wording.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace {

// The kit's entries to a stop: a program that calls one has failed, and
// what the stop needs of the stack is not the program's (a stack overflow's
// stop moves to the stack's top first).
const char *const stopentries[] = {
    "_ZN10kitruntime4stopEiPKcS1_i", "__assert_func", "__assert", "abort", "kill", "raise",
    "__cxa_pure_virtual", "__cxa_deleted_virtual", "__gba_stack_overflow", "__gba_stack_frame_overflow", "__gba_stack_frame_overflow_stop",
    "__wrap__ZSt9terminatev", "__wrap__ZN10__cxxabiv111__terminateEPFvvE", "_ZSt9terminatev",
    "_ZN10__cxxabiv111__terminateEPFvvE", "stackoverflowatinterrupt"};

// The C library's helpers of Thumb switches, by the form of their tables.
const std::pair<const char *, casetable> casehelpers[] = {
    {"__gnu_thumb1_case_sqi", casetable::signedbytes},  {"__gnu_thumb1_case_uqi", casetable::unsignedbytes},
    {"__gnu_thumb1_case_shi", casetable::signedhalves}, {"__gnu_thumb1_case_uhi", casetable::unsignedhalves},
    {"__gnu_thumb1_case_si", casetable::words}};

// The frame of the start-up code's loop over the constructors (push {lr}),
// and of the interrupt dispatcher on the program's stack (push {r4, lr}).
const int64_t constructorcaller = 4;
const int64_t dispatcherframe = 8;
// IntrTable's entries, one for each bit of IE.
const int interrupts = 14;

class callgraph {
 public:
  explicit callgraph(const elfprogram &of) : program(of) {
    for (const elfsymbol &symbol : program.symbols) {
      if (!symbol.defined || !symbol.function) continue;
      const uint32_t entry = symbol.value & ~1u;
      facts.functionstarts.insert(entry);
      auto known = symbols.find(entry);
      if (known == symbols.end() || better(symbol, *known->second)) symbols[entry] = &symbol;
    }
    for (const uint32_t check : withveneers("__gba_stack_frame_overflow")) facts.framechecks.insert(check);
    for (const auto &helper : casehelpers)
      if (const elfsymbol *symbol = findsymbol(program, helper.first))
        facts.casehelpers[symbol->value & ~1u] = helper.second;
    for (const char *entry : stopentries)
      for (const uint32_t stop : withveneers(entry)) stops.insert(stop & ~1u);
  }

  // The deepest the chain from the function at address goes, its frame
  // included; remembers the chain. With pointers, a call through a
  // pointer reaches each function whose address the program keeps.
  int64_t need(uint32_t address, bool pointers) {
    const uint32_t entry = address & ~1u;
    if (stops.count(entry)) return 0;
    search &s = searches[pointers];
    auto known = s.needs.find(entry);
    if (known != s.needs.end()) return known->second;
    if (s.onpath.count(entry)) {
      // A cycle: recursion when its calls are direct, else through a pointer.
      bool throughpointer = false;
      std::vector<uint32_t> members;
      for (auto at = s.path.rbegin(); at != s.path.rend(); ++at) {
        members.push_back(at->first);
        throughpointer = throughpointer || at->second;
        if (at->first == entry) break;
      }
      for (uint32_t m : members) (throughpointer ? pointercycles : recursive).insert(m);
      return 0;
    }
    const functionframe &f = frameof(address);
    s.onpath.insert(entry);
    int64_t deepest = f.frame;
    uint32_t next = 0;
    auto consider = [&](uint32_t target, int64_t depth, bool bypointer) {
      s.path.push_back({entry, bypointer});
      const int64_t through = depth + need(target, pointers);
      s.path.pop_back();
      if (through > deepest) {
        deepest = through;
        next = target & ~1u;
      }
    };
    for (const callsite &c : f.calls) consider(c.target, c.depth, false);
    if (pointers && f.indirect)
      for (uint32_t target : addresstaken) consider(target, f.indirectdepth, true);
    s.onpath.erase(entry);
    s.needs[entry] = deepest;
    s.deepestcall[entry] = next;
    return deepest;
  }

  // The chain that need(address, pointers) found, from the function down.
  std::vector<chainlink> chain(uint32_t address, bool pointers) {
    std::vector<chainlink> links;
    std::set<uint32_t> met;
    for (uint32_t at = address & ~1u; at && !met.count(at); at = searches[pointers].deepestcall[at]) {
      met.insert(at);
      links.push_back({name(at), frameof(at).frame});
    }
    return links;
  }

  // Collects the functions whose address the program keeps: a word that is
  // a function's entry (with bit 0 for Thumb), in the program's data or in
  // its code's literals, but for the start-up code's own (the entries it
  // calls), the constructors' arrays and the interworking veneers' words.
  void collectaddresstaken(const std::set<uint32_t> &roots) {
    std::set<uint32_t> entries;
    for (const auto &symbol : symbols) entries.insert(symbol.second->value);
    for (const elfsection &section : program.sections) {
      if (!section.bits || section.name == ".init_array" || section.name == ".preinit_array") continue;
      for (uint32_t at = (section.address + 3) & ~3u; at + 4 <= section.address + section.size; at += 4) {
        if (section.executable && kindat(program, at) != codekind::data) continue;
        uint32_t word = 0;
        if (!readword(program, at, word) || !entries.count(word) || roots.count(word & ~1u)) continue;
        if (section.executable && inveneer(at)) continue;
        addresstaken.insert(word);
      }
    }
  }

  // The function at address as analysed (once).
  const functionframe &frameof(uint32_t address) {
    const uint32_t entry = address & ~1u;
    auto known = frames.find(entry);
    if (known != frames.end()) return known->second;
    auto symbol = symbols.find(entry);
    uint32_t thumb = kindat(program, entry) == codekind::thumb ? 1 : 0;
    uint32_t size = 0;
    if (symbol != symbols.end()) {
      thumb = symbol->second->value & 1;
      size = symbol->second->size;
    }
    return frames.emplace(entry, analysefunction(program, facts, entry | thumb, size)).first->second;
  }

  std::string name(uint32_t address) const {
    auto symbol = symbols.find(address & ~1u);
    if (symbol != symbols.end()) return readable(symbol->second->name);
    std::string text = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) text += "0123456789ABCDEF"[((address & ~1u) >> shift) & 15];
    return text;
  }

  // The functions whose frame no check of the stack's limit covers (of
  // any size: the guard is for frames up to the threshold). A
  // check at a function's entry (its own, or a wrapper's) reaches some
  // bytes below the entry; what a caller's check still covers at a
  // callee's entry is that less the caller's frame there. Roots (the
  // entries, the interrupt handlers, the functions called through
  // pointers, and any that nothing calls) start with nothing covered. A
  // frame is covered when what is covered at its entry reaches its size.
  std::set<uint32_t> unguarded(const std::set<uint32_t> &roots) {
    const int64_t none = 0, all = INT64_MAX;
    std::map<uint32_t, int64_t> covered;
    std::set<uint32_t> called;
    for (const auto &f : frames)
      for (const callsite &c : f.second.calls) called.insert(c.target & ~1u);
    std::vector<uint32_t> work;
    for (const auto &f : frames) {
      const bool root = roots.count(f.first) || addresstaken.count(f.first) || addresstaken.count(f.first | 1) ||
                        !called.count(f.first);
      covered[f.first] = root ? none : all;
      if (root) work.push_back(f.first);
    }
    for (const auto &f : frames)
      if (covered[f.first] == all) work.push_back(f.first);
    while (!work.empty()) {
      const uint32_t f = work.back();
      work.pop_back();
      const functionframe &ff = frames[f];
      const int64_t reach = std::max(covered[f], ff.checkdepth);
      if (reach == all) continue;
      for (const callsite &c : ff.calls) {
        const uint32_t callee = c.target & ~1u;
        if (!frames.count(callee)) continue;
        const int64_t left = std::max(none, reach - c.depth);
        if (left < covered[callee]) {
          covered[callee] = left;
          work.push_back(callee);
        }
      }
    }
    std::set<uint32_t> open;
    for (const auto &f : frames)
      if (std::max(covered[f.first], f.second.checkdepth) < f.second.frame) open.insert(f.first);
    return open;
  }

  // Where a check of the stack's limit would cover the frame of the
  // function at target: the function itself when the linker can put a
  // wrapper in front of it (a global function), else each of its callers
  // that can be, up the calls, with how deep a check there must reach (the
  // deepest path down to the frame). Nothing where a cycle of calls lies
  // on the way. Adds them to wraps, the deeper where one is there already.
  void addwraps(uint32_t target, std::map<std::string, int64_t> &wraps) {
    std::map<uint32_t, std::vector<std::pair<uint32_t, int64_t>>> callers;
    for (const auto &f : frames)
      for (const callsite &c : f.second.calls) callers[c.target & ~1u].push_back({f.first, c.depth});
    std::map<uint32_t, int64_t> reach;
    std::set<uint32_t> onpath;
    bool cycle = false;
    std::map<std::string, int64_t> found;
    // Walks up from f, which reaches depth bytes down to the frame.
    std::function<void(uint32_t, int64_t)> up = [&](uint32_t f, int64_t depth) {
      if (cycle) return;
      if (onpath.count(f)) {
        cycle = true;
        return;
      }
      if (wrappable(f)) {
        int64_t &d = found[symbols[f]->name];
        d = std::max(d, depth);
        return;
      }
      auto c = callers.find(f);
      if (c == callers.end() || c->second.empty()) {
        cycle = true;  // a root or a pointer's target that cannot be wrapped: no way to cover it
        return;
      }
      onpath.insert(f);
      for (const auto &caller : c->second) up(caller.first, caller.second + depth);
      onpath.erase(f);
    };
    up(target, frames[target].frame);
    if (cycle) return;
    for (const auto &w : found) {
      int64_t &d = wraps[w.first];
      d = std::max(d, w.second);
    }
  }

  // Every function of the program with what it does, analysed.
  void analyseall() {
    for (const auto &entry : symbols)
      if (entry.second->size) frameof(entry.first);
  }

  // The functions that only a stop reaches: the stop's entries, and every
  // function all of whose callers are such (and that something calls).
  std::set<uint32_t> stoponly() {
    std::map<uint32_t, std::set<uint32_t>> callers;
    for (const auto &f : frames)
      for (const callsite &c : f.second.calls) callers[c.target & ~1u].insert(f.first);
    std::set<uint32_t> only(stops.begin(), stops.end());
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto &f : frames) {
        if (only.count(f.first)) continue;
        auto called = callers.find(f.first);
        if (called == callers.end() || called->second.empty()) continue;
        if (std::all_of(called->second.begin(), called->second.end(), [&](uint32_t c) { return only.count(c) > 0; })) {
          only.insert(f.first);
          grew = true;
        }
      }
    }
    return only;
  }

  std::map<uint32_t, functionframe> frames;
  std::set<uint32_t> recursive;      // on a cycle of direct calls
  std::set<uint32_t> pointercycles;  // on a cycle through a pointer
  std::set<uint32_t> stops;
  std::set<uint32_t> addresstaken;

 private:
  const elfprogram &program;
  programfacts facts;
  std::map<uint32_t, const elfsymbol *> symbols;
  // One search of the deepest chains: its results and where it is.
  struct search {
    std::map<uint32_t, int64_t> needs;
    std::map<uint32_t, uint32_t> deepestcall;
    std::set<uint32_t> onpath;
    std::vector<std::pair<uint32_t, bool>> path;  // a function, and whether it calls on through a pointer
  };
  search searches[2];

  // Whether the linker can put a wrapper in front of the function at
  // address (--wrap): a global function, not one the kit wraps already, nor
  // an entry the start-up code calls, nor a veneer or a wrapper itself.
  bool wrappable(uint32_t address) const {
    auto symbol = symbols.find(address);
    if (symbol == symbols.end() || !symbol->second->global) return false;
    const std::string &n = symbol->second->name;
    for (const char *kept : {"exit", "_ZSt9terminatev", "_ZN10__cxxabiv111__terminateEPFvvE", "main", "AgbMain",
                             "_Z7AgbMainv", "_start", "start"})
      if (n == kept) return false;
    for (const char *prefix : {"__wrap_", "__real_", "__gba_", "_GLOBAL__"})
      if (n.compare(0, std::string(prefix).size(), prefix) == 0) return false;
    return !inveneer(address);
  }

  // The address of the function name and of each veneer the linker made
  // to it (__name_veneer, __name_from_arm, __name_from_thumb), through
  // which code in IWRAM calls it in ROM and the other way about.
  std::vector<uint32_t> withveneers(const std::string &name) const {
    std::vector<uint32_t> addresses;
    if (const elfsymbol *symbol = findsymbol(program, name)) addresses.push_back(symbol->value);
    for (const char *suffix : {"_veneer", "_from_arm", "_from_thumb"})
      if (const elfsymbol *symbol = findsymbol(program, "__" + name + suffix)) addresses.push_back(symbol->value);
    return addresses;
  }

  // Whether address lies in an interworking veneer the linker made
  // (__name_from_arm, __name_from_thumb, __name_veneer) or in one of the
  // link's wrappers: its word is the function it goes to, not an address
  // the program keeps.
  bool inveneer(uint32_t address) const {
    auto after = symbols.upper_bound(address);
    if (after == symbols.begin()) return false;
    const std::string &n = std::prev(after)->second->name;
    if (n.compare(0, 7, "__wrap_") == 0) return true;  // the link's wrappers: their word is the wrapped function
    for (const char *suffix : {"_from_arm", "_from_thumb", "_veneer"}) {
      const std::string tail(suffix);
      if (n.size() > tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0) return true;
    }
    return false;
  }

  // Which of two symbols of one address names it: a global one, then the
  // shorter name, then the first in order.
  static bool better(const elfsymbol &candidate, const elfsymbol &current) {
    if (candidate.global != current.global) return candidate.global;
    if (candidate.size && !current.size) return true;
    return candidate.name.size() < current.name.size();
  }
};

// The words from the symbol start up to the symbol end: the constructors.
std::vector<uint32_t> wordsbetween(const elfprogram &program, const char *start, const char *end) {
  std::vector<uint32_t> words;
  const elfsymbol *from = findsymbol(program, start), *to = findsymbol(program, end);
  if (!from || !to) return words;
  for (uint32_t at = from->value; at + 4 <= to->value; at += 4) {
    uint32_t word = 0;
    if (readword(program, at, word) && word) words.push_back(word);
  }
  return words;
}

void addnames(const callgraph &graph, const std::set<uint32_t> &addresses, std::vector<std::string> &names) {
  for (uint32_t address : addresses) names.push_back(graph.name(address));
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
}

}  // namespace

stackreport analysestack(const elfprogram &program, bool listing) {
  stackreport report;
  callgraph graph(program);

  // The entry's chains: the constructors, then AgbMain or main, then exit.
  std::vector<std::pair<uint32_t, int64_t>> roots;
  for (const char *array : {"__preinit_array", "__init_array"})
    for (uint32_t constructor :
         wordsbetween(program, (std::string(array) + "_start").c_str(), (std::string(array) + "_end").c_str()))
      roots.push_back({constructor, constructorcaller});
  const elfsymbol *entry = findsymbol(program, "AgbMain");
  if (!entry) entry = findsymbol(program, "_Z7AgbMainv");
  if (!entry) entry = findsymbol(program, "main");
  if (entry) roots.push_back({entry->value, 0});
  if (const elfsymbol *after = findsymbol(program, "__gba_after_entry")) roots.push_back({after->value, 0});

  // The interrupts' chains, through the dispatcher, when the program has it.
  const elfsymbol *vector = findsymbol(program, "__intrvector");
  const elfsymbol *dispatcher = findsymbol(program, "__intrdispatch");
  const elfsymbol *table = findsymbol(program, "IntrTable");
  std::vector<std::pair<uint32_t, int64_t>> handlers;
  std::set<uint32_t> unhandled;
  const bool dispatches = vector && dispatcher && table && vector->value == dispatcher->value;
  if (dispatches)
    for (int i = 0; i < interrupts; ++i) {
      uint32_t handler = 0;
      if (!readword(program, table->value + 4 * static_cast<uint32_t>(i), handler)) {
        report.unhandled.push_back("IntrTable (its handlers are set at run time)");
        break;
      }
      if (handler) handlers.push_back({handler, dispatcherframe});
    }

  std::set<uint32_t> rootentries;
  for (const auto &root : roots) rootentries.insert(root.first & ~1u);
  for (const auto &handler : handlers) rootentries.insert(handler.first & ~1u);
  if (const elfsymbol *own = findsymbol(program, "__interrupt_handler")) rootentries.insert(own->value & ~1u);
  if (const elfsymbol *tls = findsymbol(program, "_set_tls")) rootentries.insert(tls->value & ~1u);
  graph.collectaddresstaken(rootentries);

  // The deepest of a set of roots, each with the frame of what calls it.
  auto deepest = [&](const std::vector<std::pair<uint32_t, int64_t>> &from, bool pointers, const char *caller,
                     std::vector<chainlink> &chain) {
    int64_t most = 0;
    for (const auto &root : from) {
      const int64_t need = root.second + graph.need(root.first, pointers);
      if (need > most) {
        most = need;
        chain = graph.chain(root.first, pointers);
        if (root.second) chain.insert(chain.begin(), {caller, root.second});
      }
    }
    return most;
  };
  report.entryneed = deepest(roots, false, "the start-up code", report.entrychain);
  if (dispatches) {
    report.interruptneed = deepest(handlers, false, "the interrupt dispatcher", report.interruptchain);
    if (!report.interruptneed) {
      report.interruptneed = dispatcherframe;
      report.interruptchain = {{"the interrupt dispatcher", dispatcherframe}};
    }
  }
  report.need = report.entryneed + report.interruptneed;
  report.bound = deepest(roots, true, "the start-up code", report.boundchain);
  if (dispatches) {
    std::vector<chainlink> interruptbound;
    int64_t inbound = deepest(handlers, true, "the interrupt dispatcher", interruptbound);
    if (!inbound) {
      inbound = dispatcherframe;
      interruptbound = {{"the interrupt dispatcher", dispatcherframe}};
    }
    report.bound += inbound;
    report.boundchain.insert(report.boundchain.end(), interruptbound.begin(), interruptbound.end());
  }

  // What could not be added up.
  graph.analyseall();
  const std::set<uint32_t> stoponly = graph.stoponly();
  std::set<uint32_t> indirect, dynamic;
  const std::set<uint32_t> unguarded = graph.unguarded(rootentries);
  int64_t locals = 0, pushes = 0, unpushed = 0;
  for (const auto &f : graph.frames) {
    if (stoponly.count(f.first)) continue;
    if (f.second.indirect) indirect.insert(f.first);
    if (f.second.dynamic) dynamic.insert(f.first);
    if (f.second.modeswitch || f.second.incomplete) unhandled.insert(f.first);
    if (!unguarded.count(f.first)) continue;
    if (f.second.frame > report.largestunchecked) {
      report.largestunchecked = f.second.frame;
      report.largestuncheckedname = graph.name(f.first);
    }
    locals = std::max(locals, f.second.frame - f.second.pushed);
    pushes = std::max(pushes, f.second.pushed);
    if (!f.second.pushed) unpushed = std::max(unpushed, f.second.frame);
    if (f.second.frame > checkedframes) graph.addwraps(f.first, report.wraps);
  }
  std::set<uint32_t> recursive;
  for (uint32_t r : graph.recursive)
    if (!stoponly.count(r)) recursive.insert(r);
  addnames(graph, recursive, report.recursive);
  addnames(graph, indirect, report.indirect);
  addnames(graph, dynamic, report.dynamic);
  addnames(graph, unhandled, report.unhandled);

  if (listing)
    for (const auto &f : graph.frames) {
      const functionframe &ff = f.second;
      std::printf("function %s at 0x%08X%s frame %lld%s%s%s%s%s%s\n", graph.name(f.first).c_str(), f.first,
                  ff.thumb ? " thumb" : "", static_cast<long long>(ff.frame), ff.checkdepth ? " checked" : "",
                  ff.indirect ? " indirect" : "", ff.dynamic ? " dynamic" : "", ff.modeswitch ? " modeswitch" : "",
                  ff.incomplete ? " incomplete" : "", stoponly.count(f.first) ? " stoponly" : "");
      for (const callsite &c : ff.calls)
        std::printf("  %s %s at %lld from 0x%08X\n", c.tail ? "jumps to" : "calls", graph.name(c.target).c_str(),
                    static_cast<long long>(c.depth), c.from);
    }

  // The guard: a stack that goes on past it into the data below wrote into
  // it first. A frame no check covers that starts above the guard ends at
  // most its locals (what its push does not write) into it, and the next
  // frame's push, at that frame's top, writes into the guard when the
  // guard is as large as those locals and the push together; a frame
  // without a push (a function that calls none) must fit in the guard
  // below them. The guard is a whole number of 32 bytes, for the start-up
  // code's fill (the dispatcher looks at it four words at a time).
  report.guard = std::max<int64_t>(32, (locals + std::max(pushes, unpushed) + 31) / 32 * 32);
  const elfsymbol *topword = findsymbol(program, "__sp_usr_initial_value");
  const elfsymbol *stackend = findsymbol(program, "__stack_guard_start");
  const elfsymbol *inheap = findsymbol(program, "__stack_guard_in_heap");
  uint32_t top = 0;
  if (topword && stackend && readword(program, topword->value, top)) {
    report.hasstack = true;
    report.top = top;
    const bool below = inheap && inheap->value;
    report.guardstart = below ? stackend->value - static_cast<uint32_t>(report.guard) : stackend->value;
    report.available = static_cast<int64_t>(top) - static_cast<int64_t>(report.guardstart) - report.guard;
  }
  return report;
}
