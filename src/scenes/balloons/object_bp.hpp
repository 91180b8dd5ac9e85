#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "src/core/audio/localized_sounds.hpp"
#include "src/scenes/balloons/type_of_action_enum.hpp"

// One row of the reaction table: the picture that selects it and how the scene answers.
struct ObjectBp {
  TypeOfActionEnum TypeOfAction = TypeOfActionEnum::ShowObjectInPosition;
  std::string ImageName;
  // A template whose object carries an EntityBaseP5.
  std::shared_ptr<engine::GameObject> GameObj;
  engine::Vector3 Position;
  engine::Vector3 RotationEuler;
  std::shared_ptr<engine::Sprite> ParticleSprite;
  // Empty: the template's own layer.
  std::string SortingLayerName = "+2";
  // kKeepSortingOrder: the template's own order.
  int SortingOrder = -5;
  LocalizedSounds Talks;
  std::shared_ptr<engine::AudioClip> AudioClip;
  std::shared_ptr<engine::AudioClip> AudioClip2;
  std::shared_ptr<engine::AudioClip> AudioClip3;

  static constexpr int kKeepSortingOrder = 999;
};

template <>
struct engine::StructFields<ObjectBp> {
  static const std::vector<StructField<ObjectBp>>& Get();
};
