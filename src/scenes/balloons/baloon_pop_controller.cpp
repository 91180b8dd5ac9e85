/*
 * Takes one balloon from its appearance to its burst. Start leads into a coroutine that prepares
 * the renderers, waits for a picture no other balloon holds and then sets the balloon moving.
 * Touch and swipe reports that hit the balloon lead to Pop, which announces the picture, hides the
 * balloon and destroys it once confetti and sound are over. A static drawing order and a static
 * list of recent picture indexes tie the balloons together. A balloon can burst or be destroyed
 * during a wait, so both coroutines check for that before they go on to change it.
 */
#include "src/scenes/balloons/baloon_pop_controller.hpp"

#include <algorithm>
#include <random>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/balloons/balloon_popped.hpp"
#include "src/scenes/balloons/letters_resolver.hpp"
#include "src/scenes/toys/balloon_palette.hpp"

namespace {
constexpr float kShowVolume = 0.2f;
constexpr int kPictureLifeTimeSec = 15;
constexpr int kRetryPictureMs = 250;
constexpr int kFlyAfterMs = 250;
constexpr int kDestroyAfterBurstMs = 4000;
// The counter moves in steps of two, so 200 still passes and 202 goes back to 0: orders run from 0
// to 201.
constexpr int kSortingOrderWrapsAt = 201;
constexpr char kConfettiPath[] = "FX_ConfettiParticle/Confetti";

// A missing child and a child without a SpriteRenderer end in the same error, so the result is
// never null.
std::shared_ptr<engine::SpriteRenderer> RendererAt(const engine::Component& balloon, const char* child) {
  const auto part = balloon.transform()->Find(child);
  auto renderer = part ? part->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!renderer)
    throw MissingComponentError(SceneData::Describe(balloon) + ": there is no child '" + child + "' to draw");
  return renderer;
}

// Looks the component up anew on each call and throws if the balloon lacks it, so callers need no
// null test.
template <class T>
std::shared_ptr<T> Part(const engine::Component& balloon, const char* name) {
  auto part = balloon.GetComponent<T>();
  if (!part) throw MissingComponentError(SceneData::Describe(balloon) + ": there is no " + name + " to use");
  return part;
}

// Gives an index from 0 to count - 1. The count must be above 0, since an empty list would make
// the upper bound -1; callers test for that first.
int Draw(std::size_t count) {
  std::mt19937 generator(engine::Random::NextSeed());
  return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(generator);
}
}  // namespace

void BaloonPopController::ResetSharedState() {
  _sortingOrder = 0;
  _usedIndexes.clear();
}

// Start cannot wait, so the task is let go and carries on by itself.
void BaloonPopController::Start() { StartAsync().Forget(); }

engine::Task<> BaloonPopController::StartAsync() {
  // Letters join Sprites before the draw below, so they compete with the pictures already there.
  if (UseLetters) AddLetters();
  _animator = GetComponent<engine::Animator>();
  const auto confetti = transform()->Find(kConfettiPath);
  _confettiParticle = confetti ? confetti->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
  // Held back until Pop plays it.
  SceneData::Require(_confettiParticle, *this, kConfettiPath)->Pause();
  _body = GetComponent<engine::SpriteRenderer>();
  const auto body = Body();
  const auto outline = RendererAt(*this, "outline");
  const auto image = RendererAt(*this, "image");
  _outline = outline;
  _image = image;

  // Each balloon draws above the ones before it, its picture above its own body.
  body->SetSortingOrder(_sortingOrder);
  // Body and outline share one order and the picture takes the next: 0, 0, 1 for the first
  // balloon, 2, 2, 3 for the second.
  outline->SetSortingOrder(_sortingOrder++);
  image->SetSortingOrder(_sortingOrder++);
  if (_sortingOrder >= kSortingOrderWrapsAt) _sortingOrder = 0;

  if (BaloonSprites.empty()) throw MissingComponentError(SceneData::Describe(*this) + ": there are no BaloonSprites");
  // One draw serves body and outline, so their shapes match.
  const auto shape = BaloonSprites[static_cast<std::size_t>(Draw(BaloonSprites.size()))];
  body->SetSprite(shape);
  outline->SetSprite(shape);

  CleanUsedIndexes();
  if (Sprites.empty()) throw MissingComponentError(SceneData::Describe(*this) + ": there are no Sprites to carry");
  int index = Draw(Sprites.size());
  // A taken index leads to a new draw and a 250 ms pause, and the new index is then tested against
  // the list as it stands by that time. With every index taken, the balloon stays here until an
  // entry expires and a draw hits it, or until it is given up.
  while (IsUsed(index)) {
    index = Draw(Sprites.size());
    auto retry = engine::DelayTimer(kRetryPictureMs);
    co_await retry;
    // Burst or gone while waiting: it takes no picture from the others.
    if (GivenUp()) co_return;
    CleanUsedIndexes();
  }
  // No co_await lies between the last test and this entry, so the coroutine does not yield while
  // its index is chosen but unlisted. The index is blocked for all balloons, whatever their own
  // Sprites hold at that place.
  _usedIndexes.emplace_back(index, kPictureLifeTimeSec);
  image->SetSprite(Sprites[static_cast<std::size_t>(index)]);
  SetColor();

  const auto destroyed = GetCancellationTokenOnDestroy();
  // The task is kept and awaited last, so the balloon need not wait for the sound to end before it
  // moves.
  auto showSound = _soundManager.PlayOnce(OnShowSound, destroyed, kShowVolume);
  auto beforeFlying = engine::DelayTimer(kFlyAfterMs);
  co_await beforeFlying;
  if (GivenUp()) co_return;
  // Each axis is drawn on its own. The default ends are equal, which gives -0.5 for x and 0.5 for
  // y.
  const float x = engine::Random::Range(VelocityMin.x, VelocityMax.x);
  const float y = engine::Random::Range(VelocityMin.y, VelocityMax.y);
  Part<engine::Rigidbody2D>(*this, "Rigidbody2D")->SetVelocity({x, y});
  co_await showSound;
}

// A burst balloon lives on for some seconds, so being hidden and being destroyed need separate
// tests.
bool BaloonPopController::GivenUp() const { return _hidden || IsDestroyRequested(); }

std::shared_ptr<engine::SpriteRenderer> BaloonPopController::Body() const {
  return SceneData::Require(_body, *this, "SpriteRenderer");
}

// Adds to Sprites and drops the keys; the language is the one current when the balloon starts.
void BaloonPopController::AddLetters() {
  const auto resolver = gameObject()->GetComponentInChildren<LettersResolver>();
  if (!resolver) throw MissingComponentError(SceneData::Describe(*this) + ": there is no LettersResolver for letters");
  for (const auto& [key, sprite] : resolver->GetAllLetters(GlobalSettings::CurrentLanguage)) Sprites.push_back(sprite);
}

// A random draw overwrites ColorIndex, so the field tells afterwards which colour was used.
void BaloonPopController::SetColor() {
  if (RandomColor) ColorIndex = BalloonPalette::DrawIndex();
  Body()->SetColor(BalloonPalette::ColorOf(ColorIndex));
}

void BaloonPopController::CleanUsedIndexes() {
  std::erase_if(_usedIndexes, [](const ValueWithLifeTime& used) { return used.IsExpired(); });
}

// Looks at the index alone and not at the deadline, so CleanUsedIndexes has to run first.
bool BaloonPopController::IsUsed(int index) {
  return std::any_of(_usedIndexes.begin(), _usedIndexes.end(),
                     [index](const ValueWithLifeTime& used) { return used.Value == index; });
}

// Bursts the balloon once: _hidden is never set back, so later calls return at once.
engine::Task<> BaloonPopController::Pop() {
  if (_hidden) co_return;
  // Marked first: a reaction that fails below must not let the next swipe report announce it again.
  _hidden = true;
  const auto image = SceneData::Require(_image, *this, "image");
  const auto& sprite = image->GetSprite();
  // The name is read and published before the look changes. A renderer without a sprite is
  // announced with an empty name.
  Events::EventAggregator::Instance().PublishEvent(
      BalloonPopped(sprite ? sprite->ObjectName() : std::string(), transform()->Position()));
  const auto body = Body();
  // Clear colours hide the balloon while the object itself stays for the confetti and the sound.
  for (const auto& renderer : {body, SceneData::Require(_outline, *this, "outline"), image})
    renderer->SetColor(engine::Color::Clear());
  body->SetMaterial(DefaultMaterial);
  SceneData::Require(_confettiParticle, *this, kConfettiPath)->Play();
  auto linger = engine::DelayTimer(kDestroyAfterBurstMs);
  SceneData::Require(_animator, *this, "Animator")->SetSpeed(0);
  Part<engine::BoxCollider2D>(*this, "BoxCollider2D")->SetEnabled(false);
  auto popSound = _soundManager.PlayOnce(PopSound, GetCancellationTokenOnDestroy(), 1.0f);
  // Both waits must be over before the object goes, so a pop sound longer than 4 s keeps it
  // longer.
  co_await linger;
  co_await popSound;
  if (!IsDestroyRequested()) engine::Destroy(gameObject());
}

// The z part is dropped, as the body moves in two dimensions.
void BaloonPopController::ChangeVelocity(engine::Vector3 vector) {
  Part<engine::Rigidbody2D>(*this, "Rigidbody2D")->SetVelocity({vector.x, vector.y});
}

// Matches by the instance id of the transform, not of the component, so the touch has to list
// transform ids.
bool BaloonPopController::OverMe(const TouchInfo& touchInfo) const {
  const auto own = static_cast<std::int32_t>(transform()->GetInstanceID());
  const auto& hits = touchInfo.EndInstancesIds;
  return std::find(hits.begin(), hits.end(), own) != hits.end();
}

// Just the end of a touch counts; where it began is not looked at.
void BaloonPopController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.Phase == engine::TouchPhase::Ended && OverMe(touchInfo)) Pop().Forget();
}

// Several reports may hit the same balloon during one swipe; Pop ignores the repeats.
void BaloonPopController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
  if (OverMe(touchInfo)) Pop().Forget();
}

void BaloonPopController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &BaloonPopController::TouchInspector_OnTouch);
  _onSwipeMoving = TouchInspector::OnSwipeMoving.Subscribe(*this, &BaloonPopController::TouchInspector_OnSwipeMoving);
}

// Dropping both subscriptions keeps touch reports away from a disabled balloon; OnEnable makes new
// ones.
void BaloonPopController::OnDisable() {
  _onTouch.Reset();
  _onSwipeMoving.Reset();
}

namespace {
using B = BaloonPopController;
const engine::ComponentRegistration<B> registration("BaloonPopController",
                                                    {
                                                        engine::Field("PopSound", &B::PopSound),
                                                        engine::Field("OnShowSound", &B::OnShowSound),
                                                        engine::Field("Sprites", &B::Sprites),
                                                        engine::Field("BaloonSprites", &B::BaloonSprites),
                                                        engine::Field("VelocityMin", &B::VelocityMin),
                                                        engine::Field("VelocityMax", &B::VelocityMax),
                                                        engine::Field("ColorIndex", &B::ColorIndex),
                                                        engine::Field("RandomColor", &B::RandomColor),
                                                        engine::Field("DefaultMaterial", &B::DefaultMaterial),
                                                        engine::Field("UseLetters", &B::UseLetters),
                                                    });
}  // namespace
