// velmorakitbench: the comparisons of the kit's choices behind `make bench`.
// Figures are printed, never judged here.
#include "kitcomparisons.h"

#include <cstdio>
#include <exception>

int main() {
  try {
    comparecompilerworkarounds();
  } catch (const std::exception &error) {
    std::fprintf(stderr, "velmorakitbench: %s\n", error.what());
    return 1;
  }
  return 0;
}
