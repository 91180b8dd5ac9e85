#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"

// One step of an animal's timed action.
struct ActionStep {
  enum class Kind { StartClip, PlayState, Wait, LogInfo };

  Kind kind = Kind::Wait;
  std::shared_ptr<engine::AudioClip> clip;  // StartClip
  std::string text;                         // PlayState: the state; LogInfo: the line
  int ms = 0;                               // Wait

  // Plays the clip once without waiting for it (nothing when there is none).
  static ActionStep StartClip(std::shared_ptr<engine::AudioClip> clip) {
    return {Kind::StartClip, std::move(clip), {}, 0};
  }
  static ActionStep PlayState(std::string state) { return {Kind::PlayState, nullptr, std::move(state), 0}; }
  // A timer delay, which runs on after the object is destroyed; 0 or less is no wait at all.
  static ActionStep Wait(int ms) { return {Kind::Wait, nullptr, {}, ms}; }
  static ActionStep LogInfo(std::string line) { return {Kind::LogInfo, nullptr, std::move(line), 0}; }
};
