// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "report.h"

#include <algorithm>
#include <cstdio>

// Reduces the samples of two sides to medians and prints them with their spread, ratio and
// difference. Sorting is done on copies, so the caller's samples keep their order.
double median(std::vector<double> samples) {
  if (samples.empty())
    return 0;
  std::sort(samples.begin(), samples.end());
  size_t middle = samples.size() / 2;
  // For 1, 2, 4, 9 middle is 2, which gives (2 + 4) / 2 = 3.
  return samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

void printcomparison(const std::string &heading, const side &first, const side &second, const std::string &unit,
                     const std::string &goal) {
  double a = median(first.samples), b = median(second.samples);
  std::printf("%s\n", heading.c_str());
  for (const side *s : {&first, &second}) {
    std::vector<double> sorted = s->samples;
    std::sort(sorted.begin(), sorted.end());
    std::printf("  %-34s median %10.3f %-4s (min %.3f, max %.3f, %zu runs)\n", s->name.c_str(), median(s->samples),
                unit.c_str(), sorted.front(), sorted.back(), sorted.size());
  }
  // Medians of 12 and 10 print 1.200 and +2.000; a second median of zero prints a ratio of 0
  // instead of dividing.
  std::printf("  %-34s %10.3f      (first / second; difference %+.3f %s)\n", "ratio", b != 0 ? a / b : 0.0, a - b,
              unit.c_str());
  std::printf("  goal: %s\n\n", goal.c_str());
  std::fflush(stdout);
}
