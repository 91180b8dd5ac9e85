#pragma once
#include <string>

#include "engine/core/component.hpp"

// A designer's comment on an object; no behaviour.
class Note : public engine::Component {
 public:
  std::string Notes = "Comment Here.";
};
