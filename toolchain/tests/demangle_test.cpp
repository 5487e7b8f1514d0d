// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The stop screen's type names (toolchain/runtime/stop/demangle.cpp), compiled for the
// host: for each type, the name of typeid(T).name() must be the one the
// host's C++ library's own demangler gives, which c++filt gives too, or
// no name at all for a mangling it does not know; never a wrong one.
#include "demangle.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <ios>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace game {
struct error {};
template <typename T>
struct result {};
template <int n, bool b, unsigned long u>
struct fixed {};
namespace inner {
struct deep {};
}  // namespace inner
}  // namespace game
struct top {};
template <typename A, typename B>
struct pair {};

namespace {

// What the host's demangler makes of a mangled name.
std::string gccname(const char *mangled) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 ? name.get() : "";
}

// Ours, or "" when it gives none.
std::string ourname(const char *mangled) {
  char out[512];
  return kitdemangle::demangle(mangled, out, sizeof out) >= 0 ? out : "";
}

TEST(demangle, names_types_as_the_cxx_library_does) {
  const char *const names[] = {
      typeid(int).name(),
      typeid(const char *).name(),
      typeid(char **).name(),
      typeid(volatile int *).name(),
      typeid(unsigned long).name(),
      typeid(std::nullptr_t).name(),
      typeid(top).name(),
      typeid(game::error).name(),
      typeid(game::inner::deep).name(),
      typeid(game::result<int>).name(),
      typeid(game::result<game::result<top>>).name(),
      typeid(game::fixed<-3, true, 7>).name(),
      typeid(pair<game::error, game::error>).name(),
      typeid(pair<game::error *, const game::error *>).name(),
      typeid(std::runtime_error).name(),
      typeid(std::bad_alloc).name(),
      typeid(std::ios_base::failure).name(),
      typeid(std::string).name(),
      typeid(std::vector<std::vector<int>>).name(),
      typeid(std::map<std::string, int>).name(),
  };
  for (const char *mangled : names) EXPECT_EQ(ourname(mangled), gccname(mangled)) << mangled;
}

TEST(demangle, gives_no_name_for_what_it_does_not_know_or_a_broken_name) {
  for (const char *mangled : {"PFviE", "A10_i", "N4gameE5error", "9tooshort", "S0_", "N4game"}) {
    char out[64] = "unchanged";
    EXPECT_EQ(kitdemangle::demangle(mangled, out, sizeof out), -1) << mangled;
    EXPECT_EQ(out[0], '\0') << mangled;
  }
}

TEST(demangle, gives_no_name_that_does_not_fit) {
  const char *mangled = typeid(std::map<std::string, int>).name();
  char out[40];
  EXPECT_EQ(kitdemangle::demangle(mangled, out, sizeof out), -1);
  char fits[16];
  EXPECT_EQ(kitdemangle::demangle(typeid(std::bad_alloc).name(), fits, sizeof fits), 14);
  EXPECT_STREQ(fits, "std::bad_alloc");
}

}  // namespace
