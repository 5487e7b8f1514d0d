// velmoragba: builds kwt.gba from main.cpp and ee.dat in the working directory.
// Command-line arguments are ignored.
#include "buildrun.h"

int main() {
  return buildrun();
}
