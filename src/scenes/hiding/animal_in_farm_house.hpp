#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/object.hpp"
#include "src/core/entities/entity_base_p5.hpp"

// One animal that takes its turn inside a house, a bush or a dog house. The name of its scene
// object picks its photo.
struct AnimalInFarmHouse {
  engine::Ref<EntityBaseP5> Object;
  // Shows itself in the window rather than the door.
  bool InWindow = false;
  // The playMainSound of its sound-first tap sequence.
  bool MainSoundFirst = false;
  // "Standard" runs a whole tap sequence before the sound-first one.
  std::string MainAnimType = "SoundFrist";

  std::shared_ptr<engine::AudioClip> Sound() const;
};

template <>
struct engine::StructFields<AnimalInFarmHouse> {
  static const std::vector<StructField<AnimalInFarmHouse>>& Get();
};
