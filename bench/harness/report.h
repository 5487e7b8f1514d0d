// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Printing a comparison: both sides' medians and their ratio.
#pragma once

#include <string>
#include <vector>

// Samples of one side of a comparison, in one unit.
struct side {
  std::string name;
  std::vector<double> samples;
};

// The middle sample (the mean of the two middle ones for an even count).
double median(std::vector<double> samples);

// Prints a numbered heading, each side's median in unit, the ratio first/second and the goal.
void printcomparison(const std::string &heading, const side &first, const side &second, const std::string &unit,
                     const std::string &goal);
