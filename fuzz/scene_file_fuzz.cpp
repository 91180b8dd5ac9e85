// Whatever bytes stand in a scene file, built through the component registry as a scene load
// builds them. A bad file is a SceneFileError naming the file, never another failure.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/log/log.hpp"
#include "fuzz/scratch_folder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder folder("scene");
  static const bool ready = [] {
    engine::Log::SetEchoToStderr(false);
    engine::AssetPaths::SetRoot(TAPFARM_ASSET_DIR);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::Engine::Init(engine::ClockKind::Virtual);
    return true;
  }();
  (void)ready;
  const std::string label = "scenes/Fuzzed.json";
  try {
    engine::SceneBuilder::ReadFile(folder.Write("Fuzzed.json", data, size), label);
  } catch (const engine::SceneFileError& e) {
    if (std::string(e.what()).find(label) == std::string::npos) {
      std::fprintf(stderr, "scene file fuzz: an error without the file: %s\n", e.what());
      std::abort();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scene file fuzz: not a scene-file error: %s\n", e.what());
    std::abort();
  }
  return 0;
}
