#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/field_codec.hpp"

// Where one picture of the pair game stands.
enum class SelectableTypeEnum {
  NotYet = 0,           // available
  AsBig = 1,            // shown as the big picture
  AsSmall = 2,          // shown small in a container
  WasInstantiated = 3,  // used in a finished turn
};

template <>
struct engine::EnumNames<SelectableTypeEnum> {
  static const std::vector<std::pair<std::string_view, SelectableTypeEnum>>& Get() {
    static const std::vector<std::pair<std::string_view, SelectableTypeEnum>> names{
        {"NotYet", SelectableTypeEnum::NotYet},
        {"AsBig", SelectableTypeEnum::AsBig},
        {"AsSmall", SelectableTypeEnum::AsSmall},
        {"WasInstantiated", SelectableTypeEnum::WasInstantiated}};
    return names;
  }
};
