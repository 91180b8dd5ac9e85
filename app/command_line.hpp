#pragma once
#include <string_view>

namespace tapfarm {

// Reads the options and runs the game as they say; `program` names the executable in the
// usage text. Returns the process exit code.
int RunCommandLine(int argc, char** argv, std::string_view program);

}  // namespace tapfarm
