#pragma once
#include "app/options.hpp"

namespace tapfarm {

// Runs the game as the options say; returns the process exit code.
int Run(const Options& options);

}  // namespace tapfarm
