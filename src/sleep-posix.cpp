// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "sleep.h"

#include <cerrno>
#include <ctime>

// Splits the time into seconds and nanoseconds, so 1500 becomes 1 and 500000000, and after an
// interrupting signal sleeps on for the rest that nanosleep stored in left.
void sleepms(unsigned milliseconds) {
  timespec left = {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}
