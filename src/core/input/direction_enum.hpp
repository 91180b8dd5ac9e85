/*
 * Defines the four directions a swipe can take and the table that pairs each with its text for the
 * engine's enum handling.
 */
#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/field_codec.hpp"

enum class DirectionEnum : int { Up = 0, Down = 1, Left = 2, Right = 3 };

// The rows are written by hand: a direction added to the enum needs its own row here.
template <>
struct engine::EnumNames<DirectionEnum> {
  static const std::vector<std::pair<std::string_view, DirectionEnum>>& Get() {
    static const std::vector<std::pair<std::string_view, DirectionEnum>> names{{"Up", DirectionEnum::Up},
                                                                               {"Down", DirectionEnum::Down},
                                                                               {"Left", DirectionEnum::Left},
                                                                               {"Right", DirectionEnum::Right}};
    return names;
  }
};
