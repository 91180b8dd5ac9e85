/*
 * Names the four members of HousePlacement for the field codec; the static list is built on the
 * first call and then shared by reference.
 */
#include "src/scenes/hiding/house_placement.hpp"

const std::vector<engine::StructField<HousePlacement>>& engine::StructFields<HousePlacement>::Get() {
  static const std::vector<StructField<HousePlacement>> fields{
      MakeStructField("Correction", &HousePlacement::Correction),
      MakeStructField("ZoomValue", &HousePlacement::ZoomValue), MakeStructField("Notes", &HousePlacement::Notes),
      MakeStructField("QuestionMark", &HousePlacement::QuestionMark)};
  return fields;
}
