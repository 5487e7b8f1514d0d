// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "effectivetargets.h"

#include <cstddef>
#include <regex>

namespace {

// One keyword: whether the target has it and, if not, why.
struct keywordentry {
  const char *name;
  bool has;
  const char *reason;
};

// Reasons that several keywords share.
const char *const otherarch = "another architecture's feature; the kit's CPU is the ARM7TDMI";
const char *const nothreads = "no threads: the GBA runs one program and has no OS";
const char *const noquad = "no 128-bit floating-point type in ARM's GCC";
const char *const nowider = "no floating-point type wider than double: long double is double on ARM";
const char *const noatomics =
    "__sync and __atomic operations need ARMv6 or later (ldrex/strex) or an OS's helpers; the ARM7TDMI (ARMv4T) "
    "has neither, and libgcc gives none";
const char *const fixedimage = "the kit links one image at fixed addresses: its linker script has no GOT or PLT";
const char *const nofpu = "the ARM7TDMI has no FPU: the kit uses the soft-float ABI";

// The table: the keywords GCC 12's torture suites ask for, by name. The
// ARM7TDMI is a 32-bit CPU (ILP32, 64-bit long long and double, no FPU);
// programs run on the bare machine with picolibc, one image in ROM, the
// stack in IWRAM.
const keywordentry keywords[] = {
    // Sizes of types.
    {"ilp32", true, ""},
    {"int32plus", true, ""},
    {"int32", true, ""},
    {"size32plus", true, ""},
    {"ptr32plus", true, ""},
    {"longlong64", true, ""},
    {"double64", true, ""},
    {"double64plus", true, ""},
    {"large_double", true, ""},
    {"int_eq_float", true, ""},
    {"stdint_types", true, ""},
    {"inttypes_types", true, ""},
    {"int128", false, "no __int128 on a 32-bit target"},
    {"lp64", false, "long and pointers are 32 bits (ILP32)"},
    {"llp64", false, "long long is 64 bits but pointers are 32 (ILP32)"},
    {"short_eq_int", false, "short is 16 bits, int 32"},
    {"large_long_double", false, "long double is double (64 bits) on ARM"},
    // Code generation GCC's ARM back end has.
    {"alloca", true, ""},
    {"nonlocal_goto", true, ""},
    {"label_values", true, ""},
    {"indirect_jumps", true, ""},
    {"trampolines", true, ""},
    {"untyped_assembly", true, ""},
    {"return_address", true, ""},
    {"builtin_eh_return", true, ""},
    {"scheduling", true, ""},
    {"trapping", true, ""},
    {"nonpic", true, ""},
    {"arm32", true, ""},
    {"arm_eabi", true, ""},
    {"stack_size", true, ""},
    {"stack_check", true, ""},
    {"lto", true, ""},
    {"fstack_protector", true, ""},
    // What the linker gives a statically linked ELF image.
    {"weak_undefined", true, ""},
    {"weak", true, ""},
    {"alias", true, ""},
    {"visibility", true, ""},
    {"named_sections", true, ""},
    {"global_constructor", true, ""},
    {"tls", true, ""},
    {"fpic", false, fixedimage},
    {"fPIC", false, fixedimage},
    {"pie", false, fixedimage},
    {"shared", false, fixedimage},
    // Floating point: IEEE single and double in software.
    {"inf", true, ""},
    {"float16", true, ""},
    {"float16_runtime", true, ""},
    {"float32", true, ""},
    {"float32_runtime", true, ""},
    {"float64", true, ""},
    {"float64_runtime", true, ""},
    {"float32x", true, ""},
    {"float32x_runtime", true, ""},
    {"floatn_nx_runtime", true, ""},
    {"arm_fp16_alternative_ok", true, ""},
    {"fenv", true, ""},
    {"float64x", false, nowider},
    {"float64x_runtime", false, nowider},
    {"float128", false, noquad},
    {"float128_runtime", false, noquad},
    {"float128x", false, noquad},
    {"float128x_runtime", false, noquad},
    {"__float128", false, noquad},
    {"base_quadfloat_support", false, noquad},
    {"dfp", false, "no decimal floating point in ARM's GCC"},
    {"fenv_exceptions", false, "soft float keeps no exception flags: the C library's fenv.h defines no FE_ exception"},
    {"arm_fp16_ok", false, "needs a VFP unit with half-precision conversions; the ARM7TDMI has no FPU"},
    {"arm_hf_eabi", false, nofpu},
    {"hard_float", false, nofpu},
    {"arm_neon_ok", false, "the ARM7TDMI has no NEON"},
    {"arm_neon_hw", false, "the ARM7TDMI has no NEON"},
    // The C library: picolibc, hosted, on the bare machine; thread-local
    // storage in one block the start-up code sets up, reached in every
    // model (local-exec by default).
    {"signal", true, ""},
    {"mempcpy", true, ""},
    {"unwrapped", true, ""},
    {"freestanding", false, "the kit's C library is a hosted one"},
    {"newlib_nano_io", false, "the kit's C library is picolibc, not newlib-nano"},
    // GCC's own check (builtins-config.h) counts any newlib (picolibc comes
    // from it) out, for the long double ('l') math functions it once
    // lacked. The kit promises C99 programs, so a test of the C99 run time
    // runs: where the C library falls short (as newlib's printf without
    // %hhd, %zu, %jd did) it fails, and the report shows it.
    {"c99_runtime", true, ""},
    {"fileio", false, "no file system on the GBA"},
    {"mmap", false, "no OS on the GBA: no mmap"},
    {"fork", false, "no OS on the GBA: no processes to fork"},
    {"profiling", false, "profile data is written to files: no file system on the GBA"},
    {"pthread", false, nothreads},
    {"fopenmp", false, "OpenMP needs threads (libgomp): no OS on the GBA"},
    {"tls_runtime", true, ""},
    {"sync_int_long", false, noatomics},
    {"sync_char_short", false, noatomics},
    {"sync_long_long", false, noatomics},
    {"sync_long_long_runtime", false, noatomics},
    {"sync_int_long_stack", false, noatomics},
    {"cas_int", false, noatomics},
    {"run_expensive_tests", false, "an expensive test: GCC runs it only at -O2 unless GCC_TEST_RUN_EXPENSIVE is set"},
    // Other architectures and systems.
    {"ia32", false, otherarch},
    {"sse", false, otherarch},
    {"sse_runtime", false, otherarch},
    {"sse2_runtime", false, otherarch},
    {"avx_runtime", false, otherarch},
    {"cet", false, otherarch},
    {"vmx_hw", false, otherarch},
    {"powerpc_altivec_ok", false, otherarch},
    {"supports_stack_clash_protection", false, "GCC's stack clash protection is for x86, POWER, AArch64 and s390"},
    {"vxworks_kernel", false, "a VxWorks kernel module: the kit builds bare-machine programs"},
};

// The standards of C++ in order, by the numbers -std= names them with.
int cplusplusrank(const std::string &year) {
  static const char *const years[][2] = {{"98", "03"}, {"11", "0x"}, {"14", "1y"}, {"17", "1z"},
                                         {"20", "2a"}, {"23", "2b"}, {"26", "2c"}};
  for (std::size_t rank = 0; rank < sizeof years / sizeof years[0]; ++rank)
    if (year == years[rank][0] || year == years[rank][1]) return static_cast<int>(rank);
  return -1;
}

// The C++ standard flags choose, as a rank; GCC 12 compiles gnu++17 by default.
int cplusplusinuse(const std::vector<std::string> &flags) {
  int rank = cplusplusrank("17");
  static const std::regex standard(R"(-std=(?:c|gnu)\+\+(\w\w))");
  for (const std::string &flag : flags) {
    std::smatch match;
    if (std::regex_match(flag, match, standard) && cplusplusrank(match[1].str()) >= 0)
      rank = cplusplusrank(match[1].str());
  }
  return rank;
}

}  // namespace

const std::string &targettriplet() {
  static const std::string triplet = "arm-none-eabi";
  return triplet;
}

keywordanswer effectivetarget(const std::string &keyword, const std::vector<std::string> &flags, bool cplusplus) {
  keywordanswer answer;
  static const std::regex standardkeyword(R"(c\+\+(\w\w)(_only|_down)?)");
  std::smatch match;
  if (std::regex_match(keyword, match, standardkeyword) && cplusplusrank(match[1].str()) >= 0) {
    answer.known = true;
    if (!cplusplus) {
      answer.reason = "a C test";
      return answer;
    }
    const int wanted = cplusplusrank(match[1].str());
    const int inuse = cplusplusinuse(flags);
    const std::string how = match[2].str();
    answer.has = how == "_only" ? inuse == wanted : how == "_down" ? inuse <= wanted : inuse >= wanted;
    if (!answer.has) answer.reason = "compiled as another C++ standard";
    return answer;
  }
  for (const keywordentry &k : keywords) {
    if (keyword == k.name) {
      answer.known = true;
      answer.has = k.has;
      answer.reason = k.reason;
      return answer;
    }
  }
  return answer;
}

long stacksize() {
  // The stack is IWRAM's: it grows down from 0x03007F00 towards the
  // program's IWRAM data, 32 KiB in all; half of it is what a test may use.
  return 16L * 1024;
}
