#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

// A path in the temporary folder that no other test process uses: several runs of the suite
// share the machine, and ctest runs the cases of one binary in processes side by side.
inline std::filesystem::path UniqueTempPath(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / ("tapfarm_" + std::to_string(::getpid()) + "_" + name);
}

}  // namespace testing_support
