/*
 * Pairs the members of a reaction row with text names, so that generic field code can reach them
 * by name.
 */
#include "src/scenes/balloons/object_bp.hpp"

// The table is built on the first call and shared by later ones, so the returned reference stays
// valid. kKeepSortingOrder is a constant, not part of a row, and has no entry.
const std::vector<engine::StructField<ObjectBp>>& engine::StructFields<ObjectBp>::Get() {
  static const std::vector<StructField<ObjectBp>> fields{
      MakeStructField("TypeOfAction", &ObjectBp::TypeOfAction),
      MakeStructField("ImageName", &ObjectBp::ImageName),
      MakeStructField("GameObj", &ObjectBp::GameObj),
      MakeStructField("Position", &ObjectBp::Position),
      MakeStructField("RotationEuler", &ObjectBp::RotationEuler),
      MakeStructField("ParticleSprite", &ObjectBp::ParticleSprite),
      MakeStructField("SortingLayerName", &ObjectBp::SortingLayerName),
      MakeStructField("SortingOrder", &ObjectBp::SortingOrder),
      MakeStructField("Talks", &ObjectBp::Talks),
      MakeStructField("AudioClip", &ObjectBp::AudioClip),
      MakeStructField("AudioClip2", &ObjectBp::AudioClip2),
      MakeStructField("AudioClip3", &ObjectBp::AudioClip3),
  };
  return fields;
}
