#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/log/trace.hpp"
#include "engine/time/time.hpp"
#include "src/core/entities/active_game_object_controller.hpp"
#include "support/engine_fixture.hpp"

namespace characters_test {

// One thing an animal did, as the trace shows it: a state ("Talking"), a clip ("audio/goat",
// "Talks/goat_english") or an information line ("log b"), with the virtual time it came at.
struct Seen {
  std::string what;
  double atMs;
  std::string object;  // the animal's path for states; the playing object for clips
};

// Records the animal's states, the clips played and the information lines through the trace.
class CharactersTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ActiveGameObjectController::AnimalNameSound.reset();
    engine::Trace::SetSink([this](const nlohmann::json& line) {
      const std::string kind = line["kind"];
      const double now = engine::Time::UnscaledTimeSinceStart() * 1000.0;
      if (kind == "anim_state") seen.push_back({line["state"], now, line["object"]});
      if (kind == "sound_played") seen.push_back({line["clip"], now, line["object"]});
      if (kind == "log" && line["level"] == "info") seen.push_back({"log " + line["text"].get<std::string>(), now, ""});
    });
  }
  void TearDown() override {
    engine::Trace::SetSink(nullptr);
    EngineTest::TearDown();
  }

  // A live object made as the scene file would make it; `components` beside its animator.
  std::shared_ptr<engine::GameObject> Build(const std::string& name, nlohmann::json components,
                                            nlohmann::json children = nlohmann::json::array(),
                                            nlohmann::json position = {0, 0, 0}) {
    components.push_back({{"type", "Animator"}, {"Controller", "anim/character"}});
    const nlohmann::json object = {
        {"name", name}, {"position", position}, {"components", components}, {"children", children}};
    auto made = engine::Instantiate(engine::SceneBuilder::ReadJson({{"objects", {object}}}, name).front());
    RunFrames(1);  // starts
    return made;
  }
  static double Now() { return engine::Time::UnscaledTimeSinceStart() * 1000.0; }
  static double LengthMs(const std::string& asset) { return engine::AudioClip::LoadAsset(asset)->Length() * 1000.0; }
  std::vector<std::string> What() const {
    std::vector<std::string> out;
    for (const auto& s : seen) out.push_back(s.what);
    return out;
  }
  template <class T>
  void RunUntil(const T& task, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) RunFrames(1);
  }

  std::vector<Seen> seen;
};

}  // namespace characters_test
