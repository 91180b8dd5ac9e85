#pragma once
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

// What a track animates on its object.
enum class ClipProperty {
  Position,   // local position
  RotationZ,  // local rotation about the view axis, degrees
  Scale,      // local scale
  Active,     // SetActive of the object, stepped
  Sprite,     // the SpriteRenderer's sprite, stepped
  Color,      // the SpriteRenderer's colour
  Alpha,      // the SpriteRenderer's alpha alone
};

using ClipValue = std::array<float, 4>;

struct ClipKey {
  float time = 0;  // seconds from the clip start
  ClipValue value{};
  std::shared_ptr<engine::Sprite> sprite;  // sprite tracks; null when the picture is missing
};

// Keyframes of one property of the animator's object or of a child ("Body/Head").
// A relative track adds to whatever the property holds (offsets for position and rotation,
// factors of the captured scale for scale), so one clip fits characters placed anywhere and
// does not fight physics or tweens moving the same object.
struct ClipTrack {
  std::string path;
  ClipProperty property = ClipProperty::Position;
  bool relative = false;
  std::vector<ClipKey> keys;  // sorted by time, never empty

  // Linear between keys, stepped for activation and sprites; held before the first and after
  // the last key.
  ClipValue Sample(float time) const;
  // The last key at or before `time` (the first before it starts).
  const ClipKey& StepKey(float time) const;
};

// Keyframe tracks with a length; from "anim/clips/<name>" files or inline in a controller.
class AnimationClip {
 public:
  // Throws AnimationDataError naming `label` and the track for a malformed clip.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& label);
  // "anim/clips/jump" -> assets/anim/clips/jump.json, cached; null (and logged) when bad.
  static std::shared_ptr<AnimationClip> LoadAsset(std::string_view path);
  static void ClearCache();

  const std::string& Name() const { return _name; }
  // Seconds; the "length" of the file, else the time of the last key.
  float Length() const { return _length; }
  const std::vector<ClipTrack>& Tracks() const { return _tracks; }

 private:
  std::string _name;
  float _length = 0;
  std::vector<ClipTrack> _tracks;
};

}  // namespace engine
