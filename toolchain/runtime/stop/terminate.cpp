// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// std::terminate. The C++ library's own terminate handler is abort, which
// would say only that; while it is the handler, the kit stops instead and
// says what it knows: the type of the exception nobody caught and, for a
// std::exception, its what() (the type's name as C++ spells it, by
// demangle.cpp). A handler the program set with
// std::set_terminate runs as usual. The kit's gcc links with
// --wrap=_ZSt9terminatev and --wrap=_ZN10__cxxabiv111__terminateEPFvvE, so
// that every call to std::terminate, and to the C++ library's inner
// __cxxabiv1::__terminate(handler), comes here.
// Compiled with exceptions and RTTI, as it rethrows to look at the
// exception. It is in lib/libkit.a, not lib/runtime.o, so that it and
// the exception machinery it uses are linked only into programs that can
// reach std::terminate at all.
#include "demangle.h"
#include "runtime.h"
#include "stoplayout.h"

#include <cxxabi.h>
#include <exception>
#include <stdlib.h>
#include <typeinfo>

namespace {

// The title of a stop from std::terminate.
const char *const terminatetitle = "std::terminate() called";

// Stops for std::terminate, naming the exception in flight, if any.
[[noreturn]] void stopforterminate() {
  kitruntime::message details;
  const char *title = terminatetitle;
  if (const std::type_info *type = abi::__cxa_current_exception_type()) {
    title = "Uncaught exception";
    char name[256];
    const uintptr_t typeargs[] = {reinterpret_cast<uintptr_t>(
        kitdemangle::demangle(type->name(), name, sizeof name) >= 0 ? name : type->name())};
    kitruntime::format(details, "Type: \3", typeargs);
    try {
      // cppcheck-suppress rethrowNoCurrentException ; there is one: its type is above
      throw;
    } catch (const std::exception &e) {
      const uintptr_t what[] = {reinterpret_cast<uintptr_t>(e.what())};
      kitruntime::format(details, "\nwhat(): \3", what);
    } catch (...) {  // NOLINT(bugprone-empty-catch): any other type has nothing more to say
    }
  } else {
    kitruntime::format(details, "No exception was in flight.", nullptr);
  }
  kitruntime::stop(stoplayout::terminated, title, details.text, 134);
}

}  // namespace

extern "C" {

// std::terminate and the C++ library's __cxxabiv1::__terminate(handler),
// as the link renames them (--wrap): the kit's gcc links every call to
// them to these, and the library's own as __real_ ones.
[[noreturn]] void __wrap__ZSt9terminatev();                                     // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
[[noreturn]] void __wrap__ZN10__cxxabiv111__terminateEPFvvE(void (*handler)());  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
[[noreturn]] void __real__ZN10__cxxabiv111__terminateEPFvvE(void (*handler)());  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}

// Runs handler, unless it is the C++ library's own (abort): then stops, saying why.
void __wrap__ZN10__cxxabiv111__terminateEPFvvE(void (*handler)()) {
  if (handler != abort) __real__ZN10__cxxabiv111__terminateEPFvvE(handler);
  stopforterminate();
}

// Runs the program's terminate handler, if it has set one, or stops.
void __wrap__ZSt9terminatev() { __wrap__ZN10__cxxabiv111__terminateEPFvvE(std::get_terminate()); }
