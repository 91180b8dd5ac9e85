#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/cancellation.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/behaviours/i_behaviour.hpp"

// What every member of the tap behaviour kit shares: its name, its running flag and the frame
// of a run (a run while one is going on is refused, unless overlapping is allowed).
class BehaviourBase : public engine::Component, public IBehaviour {
 public:
  bool OnlyOneOnimationAtOnce = true;

  const std::string& Name() const final { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  bool IsRunning() const final { return _isRunning; }
  engine::Task<> Run() final;

  // "Name" and "OnlyOneOnimationAtOnce", for the members' registrations.
  static std::vector<engine::FieldInfo> EditorFields();

 protected:
  // The member's own work; the flag is cleared when it ends, however it ends.
  virtual engine::Task<> Perform(engine::CancellationToken destroyed) = 0;

  // Waits `delayMs` on the timer, then starts the clip without waiting for it to end; nothing
  // once the object is gone.
  engine::Task<> PlayClickSoundAfter(SoundManager& player, int delayMs, std::shared_ptr<engine::AudioClip> clip,
                                     float volume, engine::CancellationToken destroyed);
  // A "behaviour" trace line for a step that neither a sound nor an animator state shows.
  void TraceStep(std::string_view step, nlohmann::json fields = nlohmann::json::object()) const;

 private:
  std::string _name = "-";
  bool _isRunning = false;
};
