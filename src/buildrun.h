// The build run: cleanup, banner, the three stages, packaging.
#pragma once

// Runs one whole build in the working directory; returns 0 when kwt.gba was made, 1 otherwise.
int buildrun();
