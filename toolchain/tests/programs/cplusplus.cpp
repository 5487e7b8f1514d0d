// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Standard C++ check for the kit, run in the emulator: exceptions (thrown
// and caught, through Thumb code and a large frame, with destructors run
// while unwinding, and thrown by the C++ library itself) and run-time type information
// (dynamic_cast both ways, typeid). Each check gets a square on screen (see
// checks.h).

#include "checks.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// An exception class of our own.
struct failure {
  int code;
};

// A class hierarchy for the casts and for catching by base class.
struct shape {
  virtual ~shape() {}
  virtual int sides() const = 0;
};
struct triangle : shape {
  int sides() const override { return 3; }
};
struct square : shape {
  int sides() const override { return 4; }
};
struct badshape : std::runtime_error {
  badshape() : std::runtime_error("bad shape") {}
};

// How many guards have been destroyed.
int guardsdone;

// Counts its own destruction.
struct guard {
  ~guard() { ++guardsdone; }
};

// A value the compiler cannot know, so nothing below is folded away.
int unknown(int value) {
  __asm__ volatile("" : "+r"(value));
  return value;
}

// Throws a failure with the given code, from a frame holding a guard.
__attribute__((noinline)) void throwfailure(int code) {
  guard g;
  if (unknown(code) != 0) throw failure{code};
}

// Thumb code between the thrower and the catcher.
__attribute__((target("thumb"), noinline)) int viathumb(int code) {
  guard g;
  throwfailure(code);
  return 0;
}

// A large frame with no cleanup of its own, between the thrower and the
// catcher: unwinding it takes the long form of the unwinding table (the
// ARM EABI's second personality routine).
__attribute__((noinline)) int throughlargeframe(int code) {
  volatile int big[300];
  for (int i = 0; i < 300; ++i) big[i] = i * code;
  throwfailure(code);
  return big[unknown(code)];
}

// Makes one of the shapes, chosen at run time.
__attribute__((noinline)) shape *makeshape(int which) {
  if (unknown(which) == 3) return new triangle;
  return new square;
}

// Each check of the C++ runtime.
bool catchesclass() {
  try {
    throwfailure(42);
  } catch (const failure &f) {
    return f.code == 42;
  }
  return false;
}
bool catchesint() {
  try {
    if (unknown(1)) throw 7;
  } catch (long) {
    return false;
  } catch (int value) {
    return value == 7;
  }
  return false;
}
bool unwindingrunsdestructors() {
  guardsdone = 0;
  try {
    viathumb(5);
  } catch (const failure &f) {
    return f.code == 5 && guardsdone == 2;
  }
  return false;
}
bool unwindsalargeframe() {
  try {
    throughlargeframe(9);
  } catch (const failure &f) {
    return f.code == 9;
  }
  return false;
}
bool catchesbybaseclass() {
  try {
    if (unknown(1)) throw badshape();
  } catch (const std::exception &e) {
    return typeid(e) == typeid(badshape) && std::string(e.what()) == "bad shape";
  }
  return false;
}
bool libraryexceptions() {
  std::vector<int> numbers(2);
  try {
    return numbers.at(static_cast<std::size_t>(unknown(5))) == -1;
  } catch (const std::out_of_range &) {
    return true;
  }
}
bool rethrows() {
  try {
    try {
      throwfailure(9);
    } catch (...) {
      throw;
    }
  } catch (const failure &f) {
    return f.code == 9;
  }
  return false;
}
bool dynamiccastsucceeds() {
  shape *s = makeshape(3);
  triangle *t = dynamic_cast<triangle *>(s);
  bool ok = t != nullptr && t->sides() == 3;
  delete s;
  return ok;
}
bool dynamiccastfails() {
  shape *s = makeshape(4);
  bool threw = false;
  try {
    (void)dynamic_cast<triangle &>(*s);
  } catch (const std::bad_cast &) {
    threw = true;
  }
  bool ok = threw && dynamic_cast<triangle *>(s) == nullptr && dynamic_cast<square *>(s) != nullptr;
  delete s;
  return ok;
}
bool typeidnames() {
  shape *s = makeshape(4);
  bool ok = typeid(*s) == typeid(square) && typeid(*s) != typeid(triangle) && typeid(int) != typeid(long) &&
            std::string(typeid(*s).name()).find("square") != std::string::npos;
  delete s;
  return ok;
}

// The order of the squares.
bool (*const checks[])() = {
    catchesclass,     catchesint, unwindingrunsdestructors, catchesbybaseclass, libraryexceptions,
    rethrows,         dynamiccastsucceeds, dynamiccastfails, typeidnames,        unwindsalargeframe,
};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
