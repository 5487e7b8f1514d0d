// velmorakitbench: the comparisons of the kit's choices behind `make bench`.
// Figures are printed, never judged here; --quick runs fewer repetitions.
#include "kitcomparisons.h"

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char **argv) {
  bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  try {
    comparecompilerworkarounds();
    comparekitchecks(quick ? 5 : 21);
  } catch (const std::exception &error) {
    std::fprintf(stderr, "velmorakitbench: %s\n", error.what());
    return 1;
  }
  return 0;
}
