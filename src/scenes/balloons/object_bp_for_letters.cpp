/*
 * Pairs the shared letter settings with text names for generic field code.
 */
#include "src/scenes/balloons/object_bp_for_letters.hpp"

const std::vector<engine::StructField<ObjectBpForLetters>>& engine::StructFields<ObjectBpForLetters>::Get() {
  using L = ObjectBpForLetters;
  // Built on the first call and kept, so the reference returned below outlives the call.
  static const std::vector<StructField<L>> fields{
      MakeStructField("Enable", &L::Enable),
      MakeStructField("SortingLayerName", &L::SortingLayerName),
      MakeStructField("SortingOrder", &L::SortingOrder),
      MakeStructField("AudioClip", &L::AudioClip),
      MakeStructField("AudioClip2", &L::AudioClip2),
      MakeStructField("AudioClip3", &L::AudioClip3),
  };
  return fields;
}
