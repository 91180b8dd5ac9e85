// The game's program with the benchmark and demo scenes beside the game's own.
#include "app/command_line.hpp"
#include "engine/core/project.hpp"

int main(int argc, char** argv) {
  engine::AssetPaths::SetOverlayRoot(TAPFARM_BENCH_ASSET_DIR);
  return tapfarm::RunCommandLine(argc, argv, "tapfarm-bench");
}
