// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "wording.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string grouped(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n), text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits left, itself included, are a multiple of three:
    // in 1234567 that is at i = 1 and i = 4. Position 0 is skipped, so 123 gets no leading comma.
    if (i && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return n < 0 ? "-" + text : text;
}

std::string readable(const std::string &name) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so free releases it.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                         &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : name;
}
