#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/async/routine.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A soft cloud that drifts left. A tap makes it rain or thunder; a finger held on it
// squeezes two ring points into its middle until it bursts and comes back; a sideways drag
// pulls it along. The cloud only moves its soft body's reference points and lets the body
// follow; point moves advance once per physics step.
class JellyCloudController : public engine::Component {
 public:
  using Callback = std::function<engine::Task<>()>;

  static constexpr int kAppearAfterBurstMs = 3000;
  static constexpr int kAppearMs = 450;
  static constexpr int kThunderAfterSoundMs = 1500;
  static constexpr float kSqueezeSpeed = 0.6f;

  std::vector<engine::Ref<engine::Rigidbody2D>> PointsRigids;  // the centre, then the ring
  int JellyPointsNumber = 0;
  float MoveOnStartDistanceX = 0;
  float MoveOnStartSpeed = 0;
  bool AppearAfterExplode = true;
  bool ExplodeOnSqueeze = true;
  bool ThudnersEnabled = false;
  bool RainEnabled = false;
  std::shared_ptr<engine::AudioClip> ThunderSound;
  std::shared_ptr<engine::AudioClip> RainSound;
  bool IsSwipe = false;
  // Dragged lately: the dispatcher leaves it where it is.
  bool IsSwipePrelonged = false;

  // Looks for the soft body's reference points; true once they are found.
  bool Initialize();
  bool IsInitialized() const { return _isInitialized; }
  void MoveCloud(engine::Vector3 endPosition, float speed);
  engine::Routine MoveJointAsync(engine::Ref<engine::Rigidbody2D> objectToMove, engine::Vector3 a, engine::Vector3 b,
                                 float speed, Callback callback);
  void Squeeze(float speed);
  engine::Task<> AfterSqueeze();
  engine::Task<> Explode();
  engine::Task<> Appear();
  engine::Task<> SetRain();
  engine::Task<> SetThunder();
  void Hide();
  void Show();
  void StopMoveCloud();
  void StopSqueeze();
  engine::Task<> PlayTouchEffect();
  bool IsEffectRunning() const { return _faceAnimIsOn; }
  bool IsExplosionRunning() const { return _explosionIsRunning; }

  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  void TouchInspector_OnSwipe(TouchInfo& touchInfo);

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The rain or the thunder: its child shown, its state played while its clip sounds.
  engine::Task<> PlayEffect(const char* childName, const char* state, std::shared_ptr<engine::AudioClip> clip,
                            float volume, int afterSoundMs);
  void PlayState(const char* state);
  void FollowWithEffects();

  // The first drag's protection ends 2 s after it began, each later one after 10 s.
  static constexpr float kProtectedAfterFirstDragSec = 2;
  float _swipePrlongedTimer = kProtectedAfterFirstDragSec;
  bool _isInitialized = false;
  bool _driftStarted = false;
  std::optional<engine::Routine> _moveCloudCoroutine;
  std::optional<engine::Routine> _squeezeCoroutine1;
  std::optional<engine::Routine> _squeezeCoroutine2;
  bool _objectTouched = false;
  bool _faceAnimIsOn = false;
  bool _explosionIsRunning = false;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  std::optional<SoundManager> _soundManager;
  engine::Subscription _onTouch;
  engine::Subscription _onSwipe;
};
