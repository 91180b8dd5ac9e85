#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Process-wide memory of who spoke last, so a character or a fruit says its name only when
// something else spoke last.
class ActiveGameObjectController {
 public:
  static inline std::int32_t InstanceId = 0;                 // the fruit that greeted last
  static inline std::optional<std::string> AnimalNameSound;  // the name an entity said last
};
