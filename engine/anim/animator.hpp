#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {

class GameObject;
class Sprite;
class SpriteRenderer;

// Plays the states of a controller on its object and children. The pose the animated
// properties have when the animator first binds (its first Play or frame) is captured; a
// state switch puts the old state's properties back to it before the new state is applied,
// so a state without a clip ("Empty") shows the captured pose. Advanced with scaled time in
// the Animate phase while active and enabled.
class Animator : public Component {
 public:
  const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
  // Puts the current pose back and binds the new controller on next use.
  void SetController(std::shared_ptr<AnimatorController> controller);

  // Switches at once. layer -1: the first layer that has the state. An unknown state (or one
  // missing from the given layer) changes nothing and warns once per controller and name.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  bool HasState(std::string_view stateName, int layer = -1) const;
  // Empty for a layer outside the controller.
  std::string CurrentStateName(int layer = 0);
  // Grows past 1 while a state runs on; its whole part counts the loops. A state without a
  // clip counts one second a loop.
  float NormalizedTime(int layer = 0);
  int LayerCount() const;

  // Multiplies every state's own speed; 0 freezes the pose where it stands.
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  // Stored for the game to read; clips here animate local values only.
  bool ApplyRootMotion() const { return _applyRootMotion; }
  void SetApplyRootMotion(bool on) { _applyRootMotion = on; }

  // Back to every layer's default state from its start, the pose reset to the captured one.
  void Rebind();

  // One step of the clock, in seconds; the frame loop calls it.
  void Advance(float deltaSeconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct AnimatorRegistration;

  struct Binding {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    bool relative = false;
    Ref<GameObject> target;
    Ref<SpriteRenderer> renderer;  // sprite, colour and alpha tracks
    ClipValue rest{};              // the captured value
    std::shared_ptr<Sprite> restSprite;
    ClipValue offset{};  // what a relative track added last
  };
  struct LayerRun {
    int state = -1;
    float time = 0;
    std::vector<std::vector<int>> trackBindings;  // per state, per clip track; -1 unbound
  };

  void EnsureBound();
  void Unbind();
  int BindingFor(const ClipTrack& track);
  void EnterState(int layer, int state, float normalizedTime);
  void LeaveState(int layer);
  void SampleLayer(int layer);
  void Apply(Binding& b, const ClipValue& v, const std::shared_ptr<Sprite>& sprite = nullptr);
  void Restore(Binding& b);
  void WarnUnknown(const std::string& key);
  float StateLength(int layer, int state) const;

  std::shared_ptr<AnimatorController> _controller;
  float _speed = 1;
  bool _applyRootMotion = false;

  bool _bound = false;
  std::vector<Binding> _bindings;
  std::vector<LayerRun> _layers;
};

}  // namespace engine
