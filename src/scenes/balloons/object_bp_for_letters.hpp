/*
 * Groups a switch, a drawing layer and order, and three sounds, with the switch off by default.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/field_codec.hpp"

// What every letter row of the reaction table shares.
struct ObjectBpForLetters {
  bool Enable = false;
  std::string SortingLayerName = "+2";
  int SortingOrder = -5;
  std::shared_ptr<engine::AudioClip> AudioClip;
  std::shared_ptr<engine::AudioClip> AudioClip2;
  std::shared_ptr<engine::AudioClip> AudioClip3;
};

// Declared beside the struct so that it is known before the first use.
template <>
struct engine::StructFields<ObjectBpForLetters> {
  static const std::vector<StructField<ObjectBpForLetters>>& Get();
};
