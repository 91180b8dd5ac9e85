#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

// A picture balloon burst: which picture it carried and where.
class BalloonPopped {
 public:
  static constexpr std::string_view TypeName = "BalloonPopped";
  BalloonPopped(std::string imageName, engine::Vector3 position)
      : ImageName(std::move(imageName)), Position(position) {}
  const std::string ImageName;
  const engine::Vector3 Position;
  nlohmann::json Fields() const;
};
