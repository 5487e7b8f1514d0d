// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// C99's formatted input and output and string conversions, case by case:
// printf's and scanf's conversions and length modifiers (%zu, %hhd, %jd,
// %td, %lld, %a, %F, ...), flags, widths and precisions given as arguments,
// floats rounded, inf and nan, snprintf's count when it truncates, strto*
// at and past their types' ends. Each case reports a name and a line of
// text; the same code runs on the GBA, built with the kit, and on the host,
// whose C library gives the expected line where the types agree in size.

#pragma once

#include <errno.h>
#include <inttypes.h>
#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include <climits>

namespace cformats {

// Receives one case's name and its line.
typedef void (*reporter)(const char *name, const char *text);

// The text snprintf makes into a buffer of size bytes, and its count.
template <typename... A>
void printsized(reporter report, const char *name, size_t size, const char *format, A... args) {
  // Size may be at most 200, since snprintf trusts it as the room in this buffer. A size of 0
  // passes a null pointer instead, which C99 allows, and only the count comes back.
  char text[200];
  const int count = snprintf(size ? text : nullptr, size, format, args...);
  char line[240];
  // With size 0 nothing was written to the buffer, so an empty string stands in for it: "%d and
  // %s" with 12345 and "more" reports "|14". The count is the length of the full text, not of what
  // fitted.
  snprintf(line, sizeof line, "%s|%d", size ? text : "", count);
  // The line lives on this stack frame, so a reporter has to use or copy it before it returns.
  report(name, line);
}

// The text snprintf makes, and its count.
template <typename... A>
void print(reporter report, const char *name, const char *format, A... args) {
  printsized(report, name, 200, format, args...);
}

// Whether errno is ERANGE, as a word.
inline const char *range() { return errno == ERANGE ? "ERANGE" : "-"; }

// How much of text a conversion consumed.
inline long consumed(const char *text, const char *end) { return static_cast<long>(end - text); }

// The printf cases; the truncations are meant.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
inline void printcases(reporter report) {
  // The int and the char after %zu show whether it took an argument of the right size; a wrong one
  // would shift what they read.
  print(report, "zu_then_int_then_char", "[%zu][%d][%c]", static_cast<size_t>(42), 7, 'x');
  // The arguments arrive as ints and the conversion has to cut them to a char: 200 becomes -56,
  // 300 becomes 44 and 511 becomes ff.
  print(report, "hhd_hhu", "[%hhd][%hhu][%hhx]", 200, 300, 511);
  // 70000 - 65536 = 4464, for both the signed and the unsigned short.
  print(report, "hd_hu", "[%hd][%hu]", 70000, 70000);
  print(report, "jd_ju", "[%jd][%ju][%jx]", INTMAX_MIN, UINTMAX_MAX, static_cast<intmax_t>(48879));
  print(report, "td_zx", "[%td][%zx][%zd]", static_cast<ptrdiff_t>(-5), static_cast<size_t>(0xBEEF),
        static_cast<size_t>(12));
  print(report, "long_long", "[%lld][%llu][%#llx][%lli]", LLONG_MIN, ULLONG_MAX, 0x123456789ABCDEFull, -1ll);
  // These values fit a 32-bit long, so the line is the same where long has 64 bits.
  print(report, "long_in_range", "[%ld][%lu][%lx]", -5l, 7ul, 0x7FFFFFFFul);
  print(report, "int_flags", "[%+d][% d][%05d][%-5d][%x][%#o][%#X][%+.3d]", 42, 42, 42, 42, 255, 8, 255, 7);
  print(report, "int_extremes", "[%d][%u][%o]", INT_MIN, UINT_MAX, 0u);
  print(report, "strings", "[%.3s][%8s][%-8s][%c%c]", "abcdef", "ab", "ab", 'o', 'k');
  // A negative width argument means the - flag with the positive width, so the last field is 42
  // followed by four spaces, like the second.
  print(report, "width_from_arguments", "[%*d][%-*d][%*d]", 6, 42, 6, 42, -6, 42);
  print(report, "precision_from_arguments", "[%.*f][%.*s][%*.*e]", 3, 3.14159265, 2, "abcdef", 12, 2, 1234.5);
  // Rounding goes by the binary value: 2.675 is stored slightly low and gives 2.67, and 0.35
  // likewise gives 0.3. Exact halves go to the even digit, so 2.5 gives 2, 3.5 gives 4 and 0.25
  // gives 0.2.
  print(report, "fixed_rounding", "[%.2f][%.2f][%.0f][%.0f][%.0f][%.1f][%.1f]", 2.675, 1.005, 1.5, 2.5, 3.5, 0.25,
        0.35);
  print(report, "fixed_rounding_a_half", "[%.0f][%.0f]", 0.5, -0.5);
  print(report, "precision_past_17_digits", "[%.17g][%.20f]", 0.1, 0.1);
  print(report, "fixed_large_and_small", "[%.3f][%f][%.10f]", 1e20, 1e-7, 1.0 / 3);
  print(report, "exponent", "[%e][%.3E][%.0e][%e]", 12345.678, 0.000123456, 5e300, 0.0);
  print(report, "general", "[%g][%g][%g][%.10g][%#g][%G]", 100000.0, 1000000.0, 0.0001, 1.0 / 3, 1.0, 1e-10);
  print(report, "hexadecimal_float", "[%a][%A][%.3a][%a]", 1.0, 255.5, 1.0 / 3, 0.0);
  print(report, "upper_fixed", "[%F][%F][%f]", 1.5, static_cast<double>(INFINITY), 123.0);
  print(report, "inf_and_nan", "[%f][%F][%e][%G][%g][%5.1f]", static_cast<double>(INFINITY),
        -static_cast<double>(INFINITY), static_cast<double>(NAN), static_cast<double>(NAN),
        -static_cast<double>(INFINITY), static_cast<double>(INFINITY));
  // The sign of a zero has to survive, as in -0.000000, and it takes the place the + flag would
  // fill.
  print(report, "negative_zero", "[%f][%g][%+.1e]", -0.0, -0.0, -0.0);
  print(report, "long_double", "[%Lf][%.3Le][%Lg]", static_cast<long double>(1.5), static_cast<long double>(2.0),
        static_cast<long double>(0.125));
  print(report, "percent_and_wide_character", "[100%%][%lc]", static_cast<wint_t>(L'w'));
  print(report, "wide_string", "[%ls][%5ls]", L"wide", L"ab");
  // Four characters and the terminator fit, while the count is still that of the whole text:
  // "hell|11".
  printsized(report, "snprintf_truncates", 5, "%s", "hello world");
  printsized(report, "snprintf_counts_without_a_buffer", 0, "%d and %s", 12345, "more");
  printsized(report, "snprintf_one_byte", 1, "%d", 7);
  // Starts at -1 so that a %n that stores nothing shows; a working one stores 3.
  int written = -1;
  char text[40];
  snprintf(text, sizeof text, "abc%n", &written);
  char line[60];
  snprintf(line, sizeof line, "%s|%d", text, written);
  report("count_written_n", line);
}
#pragma GCC diagnostic pop

// The scanf cases: how many were converted and what.
inline void scancases(reporter report) {
  char line[160];
  {
    size_t z = 0;
    long long ll = 0;
    const int n = sscanf("77 -9000000000", "%zu %lld", &z, &ll);
    snprintf(line, sizeof line, "%d|%zu|%lld", n, z, ll);
    report("scan_zu_lld", line);
  }
  {
    signed char c = 0;
    unsigned char u = 0;
    // Neither number fits its type; cut to eight bits they are 126 and 44.
    const int n = sscanf("-130 300", "%hhd %hhu", &c, &u);
    snprintf(line, sizeof line, "%d|%d|%d", n, c, u);
    report("scan_hhd_hhu", line);
  }
  {
    intmax_t j = 0;
    ptrdiff_t t = 0;
    short h = 0;
    const int n = sscanf("12345678901234 -77 70000", "%jd %td %hd", &j, &t, &h);
    snprintf(line, sizeof line, "%d|%jd|%td|%hd", n, j, t, h);
    report("scan_jd_td_hd", line);
  }
  {
    int a = 0, b = 0, c = 0;
    unsigned x = 0;
    // %i takes the base from the prefix, so 0x1f is 31, 017 is 15 and 42 stays decimal, while %x
    // reads ff as 255 without a prefix.
    const int n = sscanf("0x1f 017 42 ff", "%i %i %i %x", &a, &b, &c, &x);
    snprintf(line, sizeof line, "%d|%d|%d|%d|%u", n, a, b, c, x);
    report("scan_i_x", line);
  }
  {
    float f = 0;
    double d = 0, h = 0, e = 0;
    const int n = sscanf("3.25 1e-3 0x1.8p1 -2.5E+2", "%f %lf %lg %le", &f, &d, &h, &e);
    // %a prints the exact bits, so a last-place error in the conversion cannot hide behind decimal
    // rounding.
    snprintf(line, sizeof line, "%d|%a|%a|%a|%a", n, static_cast<double>(f), d, h, e);
    report("scan_floats", line);
  }
  {
    float f = 0;
    double d = 0;
    const int n = sscanf("0x1.8p1 2.5", "%a %la", &f, &d);
    snprintf(line, sizeof line, "%d|%a|%a", n, static_cast<double>(f), d);
    report("scan_a_conversion", line);
  }
  {
    double i = 0, m = 0;
    const int n = sscanf("inf -infinity", "%lf %lf", &i, &m);
    snprintf(line, sizeof line, "%d|%f|%f", n, i, m);
    report("scan_inf", line);
  }
  {
    char letters[8] = "", rest[8] = "";
    int number = 0;
    // The set stops at the first digit and %2s after two letters, which gives "3|abc|123|de". The
    // set itself has no width, so the input's letters must fit the buffer.
    const int n = sscanf("abc123def", "%[a-z]%d%2s", letters, &number, rest);
    snprintf(line, sizeof line, "%d|%s|%d|%s", n, letters, number, rest);
    report("scan_set_and_width", line);
  }
  {
    char word[8] = "";
    int at = -1;
    // %n counts the two skipped spaces as well, so it stores 7, and it does not add to the number
    // of conversions: "1|hello|7".
    const int n = sscanf("  hello world", "%5s%n", word, &at);
    snprintf(line, sizeof line, "%d|%s|%d", n, word, at);
    report("scan_count_consumed", line);
  }
  {
    int a = 0, b = 0;
    const int n = sscanf("5 x", "%d %d", &a, &b);
    // Input that ends before the first conversion returns EOF, not 0, and leaves a at the 5 read
    // above.
    const int none = sscanf("", "%d", &a);
    snprintf(line, sizeof line, "%d|%d|%d", n, a, none);
    report("scan_stops_and_ends", line);
  }
}

// The strto* cases: the value, how much was consumed and whether errno says ERANGE.
inline void conversioncases(reporter report) {
  char line[160];
  char *end = nullptr;
  const char *text = nullptr;

  text = "-9223372036854775809";
  // strto* never sets errno back to 0, so it is cleared before each case that reports it;
  // otherwise an earlier ERANGE would show up again.
  errno = 0;
  // The text is one below LLONG_MIN, so the result is held at LLONG_MIN with ERANGE, yet all 20
  // characters count as consumed.
  long long ll = strtoll(text, &end, 10);
  snprintf(line, sizeof line, "%lld|%ld|%s", ll, consumed(text, end), range());
  report("strtoll_below_range", line);

  text = "18446744073709551616";
  errno = 0;
  unsigned long long ull = strtoull(text, &end, 10);
  snprintf(line, sizeof line, "%llu|%ld|%s", ull, consumed(text, end), range());
  report("strtoull_above_range", line);

  text = "99999999999";
  errno = 0;
  // Too large for a 32-bit long, which gives 2147483647 and ERANGE; a 64-bit long holds the value
  // and sets no error, so this line depends on the size of long.
  long l = strtol(text, &end, 10);
  snprintf(line, sizeof line, "%ld|%ld|%s", l, consumed(text, end), range());
  report("strtol_above_range", line);

  text = "  -0x1Fz";
  errno = 0;
  // Base 0 takes hexadecimal from the 0x and stops at the z: "-31|7|-", with the two spaces
  // counted in the 7.
  l = strtol(text, &end, 0);
  snprintf(line, sizeof line, "%ld|%ld|%s", l, consumed(text, end), range());
  report("strtol_hex_base_0", line);

  text = "-1";
  errno = 0;
  // The minus sign is allowed and negates in the unsigned type, giving ULONG_MAX without ERANGE.
  unsigned long ul = strtoul(text, &end, 10);
  snprintf(line, sizeof line, "%lu|%ld|%s", ul, consumed(text, end), range());
  report("strtoul_negative", line);

  text = "zz";
  errno = 0;
  // z is digit 35, so the value is 35 * 36 + 35 = 1295.
  l = strtol(text, &end, 36);
  snprintf(line, sizeof line, "%ld|%ld|%s", l, consumed(text, end), range());
  report("strtol_base_36", line);

  text = "1e400";
  errno = 0;
  double d = strtod(text, &end);
  snprintf(line, sizeof line, "%f|%ld|%s", d, consumed(text, end), range());
  report("strtod_overflow", line);

  text = "  2.5e-3xyz";
  errno = 0;
  d = strtod(text, &end);
  snprintf(line, sizeof line, "%a|%ld|%s", d, consumed(text, end), range());
  report("strtod_stops_at_garbage", line);

  text = "0x1.8p1";
  d = strtod(text, &end);
  snprintf(line, sizeof line, "%a|%ld", d, consumed(text, end));
  report("strtod_hexadecimal", line);

  text = "-inf";
  d = strtod(text, &end);
  snprintf(line, sizeof line, "%f|%ld", d, consumed(text, end));
  report("strtod_infinity", line);

  text = "nan(123)";
  d = strtod(text, &end);
  // A nan has no one printed form to compare, so it is reported as 1 or 0. A count of 8 shows that
  // the parenthesised part was taken too; 3 would mean it was left.
  snprintf(line, sizeof line, "%d|%ld", isnan(d) ? 1 : 0, consumed(text, end));
  report("strtod_nan_with_payload", line);

  text = "0.1";
  d = strtod(text, &end);
  snprintf(line, sizeof line, "%a|%.15g", d, d);
  report("strtod_rounds_to_nearest", line);

  text = "3.4e39";
  errno = 0;
  // The value fits a double but is past the largest float, so the overflow has to be found at
  // float precision.
  float f = strtof(text, &end);
  snprintf(line, sizeof line, "%f|%ld|%s", static_cast<double>(f), consumed(text, end), range());
  report("strtof_overflow", line);

  text = "0.1";
  f = strtof(text, &end);
  snprintf(line, sizeof line, "%a", static_cast<double>(f));
  report("strtof_rounds_to_nearest", line);

  snprintf(line, sizeof line, "%d|%ld|%lld|%.3f", atoi(" -42x"), atol("77"), atoll("-9000000000"), atof("1.25e1"));
  report("ato_family", line);
}

// Every case, in order.
inline void allcases(reporter report) {
  printcases(report);
  scancases(report);
  conversioncases(report);
}

}  // namespace cformats
