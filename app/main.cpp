#include <cstdio>
#include <stdexcept>

#include "app/options.hpp"
#include "app/runner.hpp"

int main(int argc, char** argv) {
  tapfarm::Options options;
  try {
    options = tapfarm::ParseOptions(argc, argv);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "tapfarm: %s\n", e.what());
    std::fputs(tapfarm::Usage().c_str(), stderr);
    return 2;
  }
  if (options.help) {
    std::fputs(tapfarm::Usage().c_str(), stdout);
    return 0;
  }
  return tapfarm::Run(options);
}
