/*
 * Plays the states of an AnimatorController on an object and its children. Binding is lazy: the
 * first call that needs the layers resolves each clip track to a Binding, which remembers the
 * target and the value it had at rest. Each layer then keeps a current state and a time; Advance
 * moves the time and SampleLayer writes the clip's values through Apply. Changing state first runs
 * Restore on what the old state animated. Layers share bindings and are sampled in order, so for
 * an absolute property the later layer wins.
 */
#include "engine/anim/animator.hpp"

#include <cmath>

#include "engine/anim/detail/animator_registry.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

struct AnimatorRegistration {
  static std::vector<FieldInfo> Fields() {
    // The registration writes through these member pointers, so a controller set this way does not
    // pass through SetController; EnsureBound picks it up at first use.
    return {Field("Controller", &Animator::_controller), Field("Speed", &Animator::_speed),
            Field("ApplyRootMotion", &Animator::_applyRootMotion)};
  }
};

namespace {
Vector3 ToVector3(const ClipValue& v) { return {v[0], v[1], v[2]}; }
ClipValue FromVector3(Vector3 v) { return {v.x, v.y, v.z, 0}; }
}  // namespace

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  // Must come before the swap: the layer data holds state and track positions of the old
  // controller. It also puts the animated objects back to rest, and the next use binds afresh.
  Unbind();
  _controller = std::move(controller);
}

void Animator::OnEnable() { AnimatorRegistry::Add(*this); }
// Disabling neither restores nor unbinds, so the pose, states and times stay as they are.
void Animator::OnDisable() { AnimatorRegistry::Remove(*this); }

void Animator::EnsureBound() {
  if (_bound || !_controller) return;
  // Set before the work below, so a call that comes back into the animator during the first
  // sampling does not bind again.
  _bound = true;
  const auto& layers = _controller->Layers();
  _layers.assign(layers.size(), {});
  for (std::size_t l = 0; l < layers.size(); ++l) {
    for (const auto& state : layers[l].states) {
      // Positions match the clip's tracks, with -1 for a track that has no target. A state without
      // a clip still gets an empty list, to keep the lists in line with the states.
      std::vector<int> tracks;
      if (state.clip)
        for (const auto& track : state.clip->Tracks()) tracks.push_back(BindingFor(track));
      _layers[l].trackBindings.push_back(std::move(tracks));
    }
  }
  // A separate pass, because every rest value must be captured before any state writes; otherwise
  // a later layer could record an animated pose as the rest.
  for (std::size_t l = 0; l < layers.size(); ++l)
    EnterState(static_cast<int>(l), layers[l].FindState(layers[l].defaultState), 0);
}

// Returns the index of the binding for a track, or -1 after a warning. Tracks with the same path,
// property and relative flag share one binding, so the rest value is captured once and relative
// offsets are not added twice.
int Animator::BindingFor(const ClipTrack& track) {
  for (std::size_t i = 0; i < _bindings.size(); ++i) {
    const auto& b = _bindings[i];
    if (b.path == track.path && b.property == track.property && b.relative == track.relative)
      return static_cast<int>(i);
  }
  std::shared_ptr<GameObject> target = gameObject();
  if (!track.path.empty()) {
    auto child = transform()->Find(track.path);
    if (!child) {
      Log::Warning("Animator on " + target->Path() + ": no child '" + track.path + "' for " + _controller->Name());
      return -1;
    }
    target = child->gameObject();
  }
  Binding b{track.path, track.property, track.relative, Ref<GameObject>(target), nullptr, {}, nullptr, {}};
  const auto t = target->transform();
  const bool needsRenderer = track.property == ClipProperty::Sprite || track.property == ClipProperty::Color ||
                             track.property == ClipProperty::Alpha;
  const auto renderer = needsRenderer ? target->GetComponent<SpriteRenderer>() : nullptr;
  if (needsRenderer && !renderer) {
    Log::Warning("Animator on " + gameObject()->Path() + ": " + target->Path() + " has no SpriteRenderer for " +
                 _controller->Name());
    return -1;
  }
  b.renderer = renderer;
  switch (track.property) {
    case ClipProperty::Position:
      b.rest = FromVector3(t->LocalPosition());
      break;
    case ClipProperty::RotationZ:
      // All three angles are kept, since the absolute write in Apply needs the x and y turns.
      b.rest = FromVector3(t->LocalEulerAngles());
      break;
    case ClipProperty::Scale:
      b.rest = FromVector3(t->LocalScale());
      break;
    case ClipProperty::Active:
      b.rest = {target->ActiveSelf() ? 1.0f : 0.0f, 0, 0, 0};
      break;
    case ClipProperty::Sprite:
      b.restSprite = renderer->GetSprite();
      break;
    case ClipProperty::Color:
    case ClipProperty::Alpha: {
      const auto c = renderer->GetColor();
      b.rest = {c.r, c.g, c.b, c.a};
      // Alpha goes in the first slot, where Sample also puts it, so Restore can pass the rest
      // value to Apply like any other.
      if (track.property == ClipProperty::Alpha) b.rest = {c.a, 0, 0, 0};
      break;
    }
  }
  _bindings.push_back(b);
  return static_cast<int>(_bindings.size() - 1);
}

void Animator::Unbind() {
  if (!_bound) return;
  for (auto& b : _bindings) Restore(b);
  _bindings.clear();
  _layers.clear();
  _bound = false;
}

void Animator::Apply(Binding& b, const ClipValue& v, const std::shared_ptr<Sprite>& sprite) {
  auto target = b.target.Lock();
  // The target may have been destroyed since binding; its track is then skipped.
  if (!target) return;
  const auto t = target->transform();
  if (b.relative) {
    switch (b.property) {
      case ClipProperty::Position:
        // Takes out the last offset and adds the new one, so other movers keep their share: rest
        // 10 with offset 2 stands at 12, physics moves it to 13, and a new offset of 3 gives 14.
        t->SetLocalPosition(t->LocalPosition() - ToVector3(b.offset) + ToVector3(v));
        b.offset = v;
        break;
      // Only the change since the last sample is turned: going from 10 to 25 degrees turns 15
      // more.
      case ClipProperty::RotationZ:
        // A turn about the local view axis adds to z whatever the x and y turns are.
        t->SetLocalRotation(t->LocalRotation() * Quaternion::Euler(0, 0, v[0] - b.offset[0]));
        b.offset = v;
        break;
      case ClipProperty::Scale: {
        // Factors of the captured scale, applied as a sum so other writers keep their share.
        const Vector3 add = Vector3::Scale(ToVector3(b.rest), ToVector3(v) - Vector3::One());
        // With a rest of 2, factor 1.5 adds 1 and gives 3; factor 1 later adds 0 and gives 2
        // again. The offset therefore holds the amount added, not the factor.
        t->SetLocalScale(t->LocalScale() - ToVector3(b.offset) + add);
        b.offset = FromVector3(add);
        break;
      }
      default:
        break;  // only transform tracks may be relative
    }
    return;
  }
  switch (b.property) {
    case ClipProperty::Position:
      t->SetLocalPosition(ToVector3(v));
      break;
    case ClipProperty::RotationZ:
      t->SetLocalEulerAngles({b.rest[0], b.rest[1], v[0]});
      break;
    case ClipProperty::Scale:
      t->SetLocalScale(ToVector3(v));
      break;
    case ClipProperty::Active:
      target->SetActive(v[0] >= 0.5f);
      break;
    case ClipProperty::Sprite:
    case ClipProperty::Color:
    case ClipProperty::Alpha: {
      auto renderer = b.renderer.Lock();
      if (!renderer) break;
      if (b.property == ClipProperty::Sprite) {
        if (sprite) renderer->SetSprite(sprite);  // a missing picture was warned about when read
      } else if (b.property == ClipProperty::Color) {
        renderer->SetColor({v[0], v[1], v[2], v[3]});
      } else {
        // Reads the colour back first, so a colour track or other code keeps its red, green and
        // blue.
        auto c = renderer->GetColor();
        c.a = v[0];
        renderer->SetColor(c);
      }
      break;
    }
  }
}

// A relative track is undone by applying its neutral value, 1 for scale factors and 0 otherwise,
// which removes its own offset and leaves what others did. An absolute one gets the captured value
// back.
void Animator::Restore(Binding& b) {
  if (b.relative) {
    ClipValue none{};
    if (b.property == ClipProperty::Scale) none = {1, 1, 1, 0};
    Apply(b, none);
    b.offset = {};
  } else if (b.property == ClipProperty::Sprite) {
    if (auto renderer = b.renderer.Lock()) renderer->SetSprite(b.restSprite);
  } else {
    Apply(b, b.rest);
  }
}

float Animator::StateLength(int layer, int state) const {
  const auto& clip = _controller->Layers()[layer].states[state].clip;
  // A state with no clip or a zero length counts as one second, which keeps NormalizedTime from
  // dividing by zero.
  return clip && clip->Length() > 0 ? clip->Length() : 1.0f;
}

// Puts back what the current state animated, so a property the next state does not touch is not
// left halfway. A binding shared with another layer goes back too, until that layer is sampled
// again.
void Animator::LeaveState(int layer) {
  auto& run = _layers[layer];
  if (run.state < 0) return;
  for (int index : run.trackBindings[run.state])
    if (index >= 0) Restore(_bindings[index]);
}

// The state must be a valid index. LeaveState runs first because it reads the old one. Normalized
// time 0.5 in a 2 second clip starts at 1 second, and sampling at once shows the pose without
// waiting for Advance.
void Animator::EnterState(int layer, int state, float normalizedTime) {
  LeaveState(layer);
  auto& run = _layers[layer];
  run.state = state;
  run.time = normalizedTime * StateLength(layer, state);
  SampleLayer(layer);
}

void Animator::SampleLayer(int layer) {
  const auto& run = _layers[layer];
  const auto& state = _controller->Layers()[layer].states[run.state];
  if (!state.clip) return;
  const float length = state.clip->Length();
  float t = run.time;
  // Wraps by whole lengths: in a 2 second clip, 5 becomes 1, and floor also turns -0.5 into 1.5
  // for backward play. Only the local copy wraps; the layer's own time runs on.
  if (state.loop && length > 0)
    t -= std::floor(t / length) * length;
  else
    t = std::clamp(t, 0.0f, length);
  const auto& tracks = state.clip->Tracks();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const int index = run.trackBindings[run.state][i];
    if (index < 0) continue;
    // Sample returns numbers only, so the picture is taken from the key itself.
    if (tracks[i].property == ClipProperty::Sprite)
      Apply(_bindings[index], {}, tracks[i].StepKey(t).sprite);
    else
      Apply(_bindings[index], tracks[i].Sample(t));
  }
}

void Animator::WarnUnknown(const std::string& key) {
  const std::string owner = OwnerOrNull() ? OwnerOrNull()->Path() : "(detached)";
  if (!_controller) {
    Log::Warning("Animator on " + owner + " has no controller; cannot play '" + key + "'");
    return;
  }
  if (_controller->FirstMissOf(key))
    Log::Warning("Animator on " + owner + ": controller " + _controller->Name() + " has no state '" + key + "'");
}

// A negative layer searches all layers and takes the first that has the state; otherwise only the
// given one is tried. Playing the state that is already running starts it again.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  ThrowIfDestroyed();
  EnsureBound();
  const std::string name(stateName);
  const int layerCount = LayerCount();
  int found = -1;
  int state = -1;
  for (int l = layer < 0 ? 0 : layer; l < layerCount && found < 0; ++l) {
    state = _controller->Layers()[l].FindState(name);
    if (state >= 0) found = l;
    if (layer >= 0) break;
  }
  if (found < 0) {
    // The added text closes and reopens the quotes WarnUnknown puts round the key, giving 'jump'
    // on layer '2'.
    WarnUnknown(layer < 0 ? name : name + "' on layer '" + std::to_string(layer));
    return;
  }
  EnterState(found, state, normalizedTime);
  if (Trace::Enabled()) {
    const auto& layerName = _controller->Layers()[found].name;
    Trace::Emit("anim_state", {{"object", gameObject()->Path()},
                               {"layer", layerName.empty() ? nlohmann::json(found) : nlohmann::json(layerName)},
                               {"state", name}});
  }
}

// Asks the controller alone, so unlike Play it neither binds nor changes the object.
bool Animator::HasState(std::string_view stateName, int layer) const {
  if (!_controller) return false;
  const auto& layers = _controller->Layers();
  for (int l = 0; l < static_cast<int>(layers.size()); ++l)
    if ((layer < 0 || layer == l) && layers[l].FindState(stateName) >= 0) return true;
  return false;
}

int Animator::LayerCount() const { return _controller ? static_cast<int>(_controller->Layers().size()) : 0; }

std::string Animator::CurrentStateName(int layer) {
  EnsureBound();
  // Without a controller the layer count is 0, so this also stops any access to unbound layers.
  if (layer < 0 || layer >= LayerCount()) return {};
  return _controller->Layers()[layer].states[_layers[layer].state].name;
}

float Animator::NormalizedTime(int layer) {
  EnsureBound();
  if (layer < 0 || layer >= LayerCount()) return 0;
  // Goes past 1 as the time runs on: 2.5 is halfway through the third round of a loop.
  return _layers[layer].time / StateLength(layer, _layers[layer].state);
}

void Animator::Rebind() {
  ThrowIfDestroyed();
  EnsureBound();
  if (!_bound) return;
  // Everything is restored up front and the states set to -1 so that EnterState skips LeaveState;
  // otherwise entering a later layer could undo what an earlier one has just written. The rest
  // values are those of the first binding, not taken again.
  for (auto& b : _bindings) Restore(b);
  const auto& layers = _controller->Layers();
  for (std::size_t l = 0; l < layers.size(); ++l) {
    _layers[l].state = -1;
    EnterState(static_cast<int>(l), layers[l].FindState(layers[l].defaultState), 0);
  }
}

void Animator::Advance(float deltaSeconds) {
  EnsureBound();
  if (!_bound) return;
  for (int l = 0; l < LayerCount(); ++l) {
    const float step = deltaSeconds * _speed * _controller->Layers()[l].states[_layers[l].state].speed;
    // At zero speed or zero delta nothing is written, so other code can move the object while the
    // animation stands still.
    if (step == 0) continue;
    _layers[l].time += step;
    SampleLayer(l);
  }
}

namespace {
const ComponentRegistration<Animator> registration("Animator", AnimatorRegistration::Fields());
}  // namespace

}  // namespace engine
