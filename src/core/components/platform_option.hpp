#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.hpp"

// A named pair of texts, one per platform, kept as a data asset (assets/data/<name>.json:
// {"Android": "...", "Ios": "..."}).
class PlatformOption : public engine::Object {
 public:
  std::string Android;
  std::string Ios;

  // The text of the platform the game runs as.
  const std::string& GetValue() const { return Android; }

  // "data/StoreLink" reads assets/data/StoreLink.json; null (and a logged error naming the
  // file) when it is missing or bad.
  static std::shared_ptr<PlatformOption> LoadAsset(std::string_view path);
};
