// The stage pause of a benchmark build: no wait at all, so that a measured run
// shows only the tool's own work around the toolchain.
#include "shell/shell.h"

void sleepms(unsigned) {}
