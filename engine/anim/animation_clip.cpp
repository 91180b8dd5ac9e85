/*
 * Turns the JSON of a clip into tracks of time-ordered keys and samples those tracks at a given
 * time. FromJson hands each track to ReadTrack, which looks up the property before the keys
 * because the form of a key's value depends on it; ReadValue then packs the value into four
 * floats. Malformed data throws AnimationDataError with a label that grows on the way down, such
 * as "tracks[0].keys[2]". LoadAsset runs the same parse through a cache. Sampling relies on what
 * ReadTrack enforced: at least one key, in time order.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>

#include "engine/anim/detail/anim_data.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
namespace {

struct PropertyName {
  std::string_view name;
  ClipProperty property;
  // True only for the transform properties, the ones for which Animator::Apply has a relative
  // branch.
  bool mayBeRelative;
};

constexpr PropertyName kProperties[] = {
    {"position", ClipProperty::Position, true}, {"rotation", ClipProperty::RotationZ, true},
    {"scale", ClipProperty::Scale, true},       {"active", ClipProperty::Active, false},
    {"sprite", ClipProperty::Sprite, false},    {"color", ClipProperty::Color, false},
    {"alpha", ClipProperty::Alpha, false},
};

// Being noreturn lets ReadValue end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw AnimationDataError(where + ": " + what);
}

float ReadNumber(const nlohmann::json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, "expected a number, got " + std::string(j.type_name()));
  return j.get<float>();
}

// [x, y] or [x, y, z]; a single number for scale means the same on every axis.
ClipValue ReadVector(const nlohmann::json& j, ClipProperty property, const std::string& where) {
  // A missing z must leave the object unchanged in depth: [2, 3] becomes (2, 3, 1) as a scale but
  // (2, 3, 0) as a position.
  const float fill = property == ClipProperty::Scale ? 1.0f : 0.0f;
  if (j.is_number() && property == ClipProperty::Scale) {
    const float s = j.get<float>();
    return {s, s, s, 0};
  }
  if (!j.is_array() || j.size() < 2 || j.size() > 3) Fail(where, "expected [x, y] or [x, y, z]");
  ClipValue v{0, 0, fill, 0};
  for (std::size_t i = 0; i < j.size(); ++i) v[i] = ReadNumber(j[i], where);
  return v;
}

ClipValue ReadValue(const nlohmann::json& j, ClipProperty property, const std::string& where) {
  switch (property) {
    case ClipProperty::Position:
    case ClipProperty::Scale:
      return ReadVector(j, property, where);
    case ClipProperty::RotationZ:
    case ClipProperty::Alpha:
      return {ReadNumber(j, where), 0, 0, 0};
    case ClipProperty::Color: {
      if (j.is_string()) {
        const auto c = Color::TryParseHtml(j.get<std::string>());
        if (!c) Fail(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return {c->r, c->g, c->b, c->a};
      }
      if (!j.is_array() || j.size() < 3 || j.size() > 4) Fail(where, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
      // Alpha starts at 1, so [1, 0, 0] is an opaque red.
      ClipValue v{0, 0, 0, 1};
      for (std::size_t i = 0; i < j.size(); ++i) v[i] = ReadNumber(j[i], where);
      return v;
    }
    case ClipProperty::Sprite:
      if (!j.is_string()) Fail(where, "expected a sprite path");
      // The four floats stay zero for a sprite; ReadTrack puts the picture in the key itself.
      return {};
    case ClipProperty::Active:
      if (!j.is_boolean()) Fail(where, "expected true or false");
      // Stored as 1 or 0, which Animator::Apply turns back into a flag at 0.5.
      return {j.get<bool>() ? 1.0f : 0.0f, 0, 0, 0};
  }
  Fail(where, "unknown property");
}

bool IsStepped(ClipProperty property) { return property == ClipProperty::Active || property == ClipProperty::Sprite; }

ClipTrack ReadTrack(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object");
  ClipTrack track;
  if (j.contains("path")) {
    if (!j["path"].is_string()) Fail(where, "path: expected a text");
    track.path = j["path"].get<std::string>();
  }
  if (!j.contains("property") || !j["property"].is_string()) Fail(where, "property: expected a name");
  const auto name = j["property"].get<std::string>();
  const auto* found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                   [&](const PropertyName& p) { return p.name == name; });
  if (found == std::end(kProperties)) Fail(where, "unknown property '" + name + "'");
  track.property = found->property;
  if (j.contains("relative")) {
    if (!j["relative"].is_boolean()) Fail(where, "relative: expected true or false");
    track.relative = j["relative"].get<bool>();
    // Only a true value is refused here; "relative": false is accepted for any property.
    if (track.relative && !found->mayBeRelative) Fail(where, "property '" + name + "' cannot be relative");
  }
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    Fail(where, "keys: expected a list of [time, value]");
  for (std::size_t i = 0; i < j["keys"].size(); ++i) {
    const auto& k = j["keys"][i];
    const std::string at = where + ".keys[" + std::to_string(i) + "]";
    if (!k.is_array() || k.size() != 2) Fail(at, "expected [time, value]");
    // ReadValue has already refused a sprite value that is not a string, so the get below cannot
    // meet another type.
    ClipKey key{ReadNumber(k[0], at), ReadValue(k[1], track.property, at), nullptr};
    if (track.property == ClipProperty::Sprite)
      key.sprite = Sprite::LoadAsset(k[1].get<std::string>());  // warns when missing
    if (key.time < 0) Fail(at, "time must not be negative");
    // Equal times pass and make a jump: with two keys at 0.5, sampling at 0.5 gives the second.
    if (!track.keys.empty() && key.time < track.keys.back().time) Fail(at, "keys must be in time order");
    track.keys.push_back(key);
  }
  return track;
}

}  // namespace

const ClipKey& ClipTrack::StepKey(float time) const {
  // Finds the first key strictly later than the time, so the one before it is the answer: with
  // keys at 0, 1 and 2, time 1 finds the key at 2 and returns the one at 1.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
  return next == keys.begin() ? keys.front() : *(next - 1);
}

ClipValue ClipTrack::Sample(float time) const {
  // These two exits also guarantee that the search below finds a key with another before it, so
  // both neighbours exist.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
  if (IsStepped(property)) return StepKey(time).value;
  const auto& b = *next;
  const auto& a = *(next - 1);
  const float span = b.time - a.time;
  // Keys at 1 and 3 seconds sampled at 1.5 give t = 0.25. The test on span keeps a zero length out
  // of the division.
  const float t = span > 0 ? (time - a.time) / span : 1.0f;
  ClipValue out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = Lerp(a.value[i], b.value[i], t);
  return out;
}

// Leaving out "tracks" is allowed and gives a clip that animates nothing, with length 0 unless
// "length" is given.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, const std::string& label) {
  if (!j.is_object()) Fail(label, "a clip must be an object with \"tracks\"");
  auto clip = std::make_shared<AnimationClip>();
  clip->_name = label;
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) Fail(label, "tracks: expected a list");
    for (std::size_t i = 0; i < j["tracks"].size(); ++i)
      clip->_tracks.push_back(ReadTrack(j["tracks"][i], label + ": tracks[" + std::to_string(i) + "]"));
  }
  // The last key is the latest of its track, and ReadTrack lets no empty track through, so back()
  // is valid.
  for (const auto& t : clip->_tracks) clip->_length = std::max(clip->_length, t.keys.back().time);
  if (j.contains("length")) {
    // An explicit length replaces the computed one, even a longer one. With keys up to 1 second,
    // 0.5 makes the animator stop or loop before the last key, and 2 holds the last value for a
    // second.
    clip->_length = ReadNumber(j["length"], label + ": length");
    if (clip->_length < 0) Fail(label, "length must not be negative");
  }
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(std::string_view path) {
  return AnimAssetCache<AnimationClip>::Load(path, [&](const nlohmann::json& j, const std::string& label) {
    auto clip = FromJson(j, label);
    // Replaces the cache's label, used for error messages, with the path the caller asked for.
    clip->_name = std::string(path);
    return clip;
  });
}

void AnimationClip::ClearCache() { AnimAssetCache<AnimationClip>::Clear(); }

}  // namespace engine
