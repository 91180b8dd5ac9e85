#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "src/scenes/pairs/selectable_type_enum.hpp"

// One picture of the pair game; pictures with the same PairName are partners.
struct SelectableObject {
  std::shared_ptr<engine::GameObject> GameObj;  // the template copied when shown
  float LocalScale = 0;                         // shown small
  engine::Vector2 Center;                       // local place in the container when small
  float RoatationY = 0;                         // degrees about y when small
  std::string PairName;
  float LocalScaleWhenBig = 0;  // 0 or less keeps the template's scale
  float RoatationYWhenBig = 0;
  engine::Vector2 BigObjectAdjust;    // offset of the big picture's resting place
  engine::Vector2 SmallObjectAdjust;  // offset of the partner's place beside it
  SelectableTypeEnum Instantiated = SelectableTypeEnum::NotYet;
  engine::Ref<engine::GameObject> Instation;  // the copy on screen, if any
};

template <>
struct engine::StructFields<SelectableObject> {
  static const std::vector<engine::StructField<SelectableObject>>& Get() {
    static const std::vector<engine::StructField<SelectableObject>> fields{
        engine::MakeStructField("GameObj", &SelectableObject::GameObj),
        engine::MakeStructField("LocalScale", &SelectableObject::LocalScale),
        engine::MakeStructField("Center", &SelectableObject::Center),
        engine::MakeStructField("RoatationY", &SelectableObject::RoatationY),
        engine::MakeStructField("PairName", &SelectableObject::PairName),
        engine::MakeStructField("LocalScaleWhenBig", &SelectableObject::LocalScaleWhenBig),
        engine::MakeStructField("RoatationYWhenBig", &SelectableObject::RoatationYWhenBig),
        engine::MakeStructField("BigObjectAdjust", &SelectableObject::BigObjectAdjust),
        engine::MakeStructField("SmallObjectAdjust", &SelectableObject::SmallObjectAdjust),
        engine::MakeStructField("Instantiated", &SelectableObject::Instantiated),
    };
    return fields;
  }
};
