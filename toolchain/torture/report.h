// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The runner's table: per suite what ran, passed, was skipped (by reason)
// and did not pass, each non-pass with its explanation or the lack of one.
#pragma once

#include "expected.h"
#include "plan.h"
#include "runtest.h"
#include "suites.h"

#include <ostream>
#include <string>
#include <vector>

// One test as the run left it.
struct testrecord {
  const testcase *test = nullptr;
  testplan plan;
  testresult result;
};

// What the report found wrong: non-passes expected.txt does not explain
// (or explains as another outcome) and tests it lists that now pass.
struct verdict {
  int unexplained = 0;
  int nowpassing = 0;
};

// Writes the table for records (in suite order) against the explanations,
// then what no table knows; returns what is wrong.
verdict writereport(std::ostream &out, const std::vector<testrecord> &records,
                    const std::vector<expectation> &expected);
