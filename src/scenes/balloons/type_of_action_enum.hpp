/*
 * Defines the possible answers to a picture and gives each a text name for generic field code.
 */
#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/field_codec.hpp"

// How the balloon-pop scene answers a picture.
enum class TypeOfActionEnum : int { ShowObjectInPosition = 0, Blast = 1, VehicleDispatch = 2, OnlySound = 3, None = 4 };

template <>
struct engine::EnumNames<TypeOfActionEnum> {
  // A value added to the enum needs a row here too, or it has no name to be found by.
  static const std::vector<std::pair<std::string_view, TypeOfActionEnum>>& Get() {
    static const std::vector<std::pair<std::string_view, TypeOfActionEnum>> names{
        {"ShowObjectInPosition", TypeOfActionEnum::ShowObjectInPosition},
        {"Blast", TypeOfActionEnum::Blast},
        {"VehicleDispatch", TypeOfActionEnum::VehicleDispatch},
        {"OnlySound", TypeOfActionEnum::OnlySound},
        {"None", TypeOfActionEnum::None}};
    return names;
  }
};
