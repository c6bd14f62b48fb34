// One session of the game: data, store, scene and frame loop, with trace and summary.
#pragma once

#include "app/Options.h"

// Runs the session; returns the process exit status (0 normal, 1 failure, 2 bad input).
int RunApplication(const Options& options);
