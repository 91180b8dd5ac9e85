/*
 * Defines the value types for rectangle edges and text placement, with the tables that tie their
 * fields and enumerators to names. Each table is a local static, built at the first call and then
 * returned by reference.
 */
#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/field_codec.hpp"

namespace engine::ui {

// Edges inside a rectangle: layout padding in reference units, slice borders in sprite pixels.
struct RectOffset {
  float Left = 0, Right = 0, Top = 0, Bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

// Where a text sits in its rectangle.
enum class TextAnchor {
  // The order matters: the value is row * 3 + column, so MiddleRight is 1 * 3 + 2 = 5, and the
  // text drawing splits it back that way.
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

}  // namespace engine::ui

namespace engine {

// A specialization has to be declared before its first use for the type, so it sits beside the
// type.
template <>
struct StructFields<ui::RectOffset> {
  static const std::vector<StructField<ui::RectOffset>>& Get() {
    static const std::vector<StructField<ui::RectOffset>> fields = {
        MakeStructField("Left", &ui::RectOffset::Left), MakeStructField("Right", &ui::RectOffset::Right),
        MakeStructField("Top", &ui::RectOffset::Top), MakeStructField("Bottom", &ui::RectOffset::Bottom)};
    return fields;
  }
};

template <>
struct EnumNames<ui::TextAnchor> {
  static const std::vector<std::pair<std::string_view, ui::TextAnchor>>& Get() {
    using A = ui::TextAnchor;
    // The compiler does not check this list against the enum, so a new enumerator needs its own
    // row here.
    static const std::vector<std::pair<std::string_view, A>> names = {
        {"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
        {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
    return names;
  }
};

}  // namespace engine
