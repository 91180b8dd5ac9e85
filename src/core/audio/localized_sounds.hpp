#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/field_codec.hpp"

// Names a voice clip; Get() loads it for the current language from the voice-clip folder.
struct LocalizedSounds {
  std::string AudioFileName;
  std::string _localizationSufix;

  // Nothing when there is no such clip. Callers that must stay quiet without voice-over test
  // that themselves.
  std::shared_ptr<engine::AudioClip> Get();
  // "Talks/<name>_<language>", the language in lower case, "english" when none is set.
  std::string ResourcePath();
};

template <>
struct engine::StructFields<LocalizedSounds> {
  static const std::vector<StructField<LocalizedSounds>>& Get();
};
