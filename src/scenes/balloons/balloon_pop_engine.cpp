/*
 * Answers a popped balloon with the action configured for its image: a character shown in place, a
 * blast, a vehicle or just a sound, plus a spoken name if the row has one. Awake decodes the
 * voices, Start measures the view and appends the letter rows, and between OnEnable and OnDisable
 * OnEventHandler picks the row and starts the work without waiting for it. Shown characters are
 * tracked in _entitesLeftBottom so that a later show can send them off, and a flag keeps two shows
 * from overlapping while they make room.
 */
#include "src/scenes/balloons/balloon_pop_engine.hpp"

#include <algorithm>
#include <random>

#include "engine/async/scheduler.hpp"
#include "engine/async/when_all.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/balloons/letters_resolver.hpp"

namespace {
constexpr char kBlastShader[] = "Mobile/Particles/Alpha Blended";
// Shorter than kDismissMs, so the old characters are still flying off when the new one starts to
// rise.
constexpr int kMakeRoomMs = 300;
constexpr float kRiseSeconds = 1.0f;
constexpr float kRiseAmplitude = 1.0f;
constexpr float kRisePeriod = 1.0f;
constexpr float kDismissSeconds = 0.5f;
// The same half second as kDismissSeconds: the object is destroyed when its flight ends, so the
// two have to change together.
constexpr int kDismissMs = 500;

// One of the row's clips, drawn with a new generator; none when the row has none.
std::shared_ptr<engine::AudioClip> DrawClip(const ObjectBp& row) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  // Empty slots are dropped before the draw, so a row with two clips set plays each half of the
  // time.
  for (const auto& clip : {row.AudioClip, row.AudioClip2, row.AudioClip3})
    if (clip) clips.push_back(clip);
  if (clips.empty()) return nullptr;
  std::mt19937 generator(engine::Random::NextSeed());
  return clips[std::uniform_int_distribution<std::size_t>(0, clips.size() - 1)(generator)];
}

// Clears the flag however the show ends, so one failed show cannot block every later one.
class ShowInProgress {
 public:
  explicit ShowInProgress(bool& flag) : _flag(flag) { _flag = true; }
  ShowInProgress(const ShowInProgress&) = delete;
  ShowInProgress& operator=(const ShowInProgress&) = delete;
  ~ShowInProgress() { End(); }
  // Once ended, the flag belongs to the next show.
  void End() {
    // The destructor calls this again after an early End, and _ended makes that second call
    // harmless to a newer show.
    if (!_ended) _flag = false;
    _ended = true;
  }

 private:
  bool& _flag;
  bool _ended = false;
};
}  // namespace

void BalloonPopEngine::Start() {
  const auto camera = engine::Camera::Main();
  if (!camera) throw MissingComponentError(SceneData::Describe(*this) + ": there is no main camera to measure");
  // The orthographic size is half the height of the view: a size of 5 gives 10 units.
  _screenHeight = 2 * camera->OrthographicSize();
  if (LetterConfig.Enable) AddLetterRows();
}

// Decoding a voice clip takes a millisecond or more: every name a burst may say is decoded
// with the scene rather than in the frame of the burst. Clips stay decoded once played, so
// this only brings forward what the first bursts would have decoded anyway.
void BalloonPopEngine::Awake() {
  for (auto& row : Objects)
    if (!row.Talks.AudioFileName.empty()) row.Talks.Get();
  if (!LetterConfig.Enable) return;
  // Without one, Start reports the scene's fault.
  const auto resolver = gameObject()->GetComponentInChildren<LettersResolver>();
  if (!resolver) return;
  for (const auto& letter : resolver->GetAllLetters(GlobalSettings::CurrentLanguage)) {
    // The letter rows do not exist yet, since Start adds them later, so a temporary with the same
    // key does the decoding.
    LocalizedSounds talks;
    talks.AudioFileName = letter.first;
    talks.Get();
  }
}

void BalloonPopEngine::AddLetterRows() {
  const auto resolver = gameObject()->GetComponentInChildren<LettersResolver>();
  if (!resolver) throw MissingComponentError(SceneData::Describe(*this) + ": there is no LettersResolver for letters");
  for (const auto& [key, sprite] : resolver->GetAllLetters(GlobalSettings::CurrentLanguage)) {
    ObjectBp row;
    row.TypeOfAction = TypeOfActionEnum::Blast;
    // Balloons are matched by image name, so this comes from the sprite, while the key serves as
    // the name of the voice file.
    row.ImageName = sprite ? sprite->ObjectName() : std::string();
    row.ParticleSprite = sprite;
    row.AudioClip = LetterConfig.AudioClip;
    row.AudioClip2 = LetterConfig.AudioClip2;
    row.AudioClip3 = LetterConfig.AudioClip3;
    row.SortingLayerName = LetterConfig.SortingLayerName;
    row.SortingOrder = LetterConfig.SortingOrder;
    row.Talks.AudioFileName = key;
    // Added behind the configured rows. The handler takes the first match, so a configured row
    // with the same image name wins over a letter.
    Objects.push_back(std::move(row));
  }
}

void BalloonPopEngine::OnEnable() {
  // Kept so that OnDisable unsubscribes from the same aggregator.
  _eventAggregator = &Events::EventAggregator::Instance();
  _eventAggregator->SubscribeEvent(this);
}

void BalloonPopEngine::OnDisable() {
  if (_eventAggregator) _eventAggregator->UnsubscribeEvent(this);
}

void BalloonPopEngine::OnEventHandler(const BalloonPopped& e) {
  const auto row = std::find_if(Objects.begin(), Objects.end(),
                                [&e](const ObjectBp& candidate) { return candidate.ImageName == e.ImageName; });
  // An image that no row names is ignored.
  if (row == Objects.end()) return;
  const auto clip = DrawClip(*row);
  const auto destroyed = GetCancellationTokenOnDestroy();
  switch (row->TypeOfAction) {
    case TypeOfActionEnum::ShowObjectInPosition:
      // A request that comes while another show is making room is dropped, not queued.
      if (row->GameObj && !_showingObjectInPositionInProgress) ShowObjectInPosition(*row).Forget();
      break;
    case TypeOfActionEnum::Blast: {
      // Require throws when the blast is missing or destroyed, which also ends the handler before
      // the spoken name; a vehicle dispatcher that is gone is just passed over.
      const auto blast = SceneData::Require(ParticleBlast, *this, "ParticleBlast");
      // A new material for each blast lets blasts that run at the same time show different
      // sprites.
      auto material = engine::Material::Create(kBlastShader);
      material->SetMainTexture(row->ParticleSprite);
      blast->Run(e.Position, material, clip).Forget();
      break;
    }
    case TypeOfActionEnum::VehicleDispatch:
      if (const auto dispatcher = VehicleDispatcher.Lock()) dispatcher->Dispatch(e.ImageName).Forget();
      break;
    case TypeOfActionEnum::OnlySound:
      _soundManager.PlayOnce(clip, destroyed, 1.0f).Forget();
      break;
    case TypeOfActionEnum::None:
      break;
  }
  // Placed after the switch so that the name is spoken along with any action, None included.
  if (!row->Talks.AudioFileName.empty()) _soundManager.PlayOnce(row->Talks.Get(), destroyed, 1.0f).Forget();
}

// Creates the character below its place, sends off the earlier ones, then raises it and plays its
// animation. The row comes by value because the coroutine can outlive the handler's call, and a
// reference into Objects would dangle once the vector grew.
engine::Task<> BalloonPopEngine::ShowObjectInPosition(ObjectBp row) {
  ShowInProgress inProgress(_showingObjectInPositionInProgress);
  const auto parent = ParentForShowObjectInPosition.Lock();
  // Half a view height under the final place: with a height of 10 and a target y of -3 the copy
  // starts at -8.
  const engine::Vector3 below{row.Position.x, row.Position.y - _screenHeight / 2, row.Position.z};
  const auto copy = engine::Instantiate(row.GameObj, below, engine::Quaternion::Euler(row.RotationEuler), parent);
  const auto entity = copy->GetComponent<EntityBaseP5>();
  if (!entity) {
    // Without this the copy would stay in the scene with nothing tracking it, since the throw
    // comes before it is recorded.
    engine::Destroy(copy);
    throw MissingComponentError(SceneData::Describe(*this) + ": the template '" + row.GameObj->Name() +
                                "' has no EntityBaseP5 to show");
  }
  if (const auto renderer = copy->GetComponent<engine::Renderer>()) {
    // An empty layer name and kKeepSortingOrder both leave the template's own setting in place.
    if (!row.SortingLayerName.empty()) renderer->SetSortingLayerName(row.SortingLayerName);
    if (row.SortingOrder != ObjectBp::kKeepSortingOrder) renderer->SetSortingOrder(row.SortingOrder);
  }
  // The new character is not in the list yet, so DismissShown cannot send it off with the others.
  if (!_entitesLeftBottom.empty()) {
    DismissShown().Forget();
    auto makeRoom = engine::DelayTimer(kMakeRoomMs);
    co_await makeRoom;
    // The scene, or the character, went meanwhile.
    if (IsDestroyRequested() || copy->IsDestroyed()) co_return;
  }
  engine::Tweens::MoveY(copy->transform(), row.Position.y, kRiseSeconds).SetEase(_ease, kRiseAmplitude, kRisePeriod);
  // Recorded before the animation is awaited, so a show that begins during it can dismiss this
  // character.
  _entitesLeftBottom.emplace_back(entity);
  // The next show may begin while this one plays.
  inProgress.End();
  auto animation = entity->RunMainAnimation();
  co_await animation;
}

engine::Task<> BalloonPopEngine::DismissShown() {
  // Purges what earlier dismissals destroyed; the entries dismissed now stay listed until the next
  // call.
  std::erase_if(_entitesLeftBottom, [](const engine::Ref<EntityBaseP5>& shown) { return !shown.Lock(); });
  std::vector<engine::Task<>> dismissals;
  for (const auto& shown : _entitesLeftBottom) dismissals.push_back(Dismiss(shown, _screenHeight));
  auto all = engine::WhenAll(std::move(dismissals));
  co_await all;
}

// Takes its own copies of the reference and the height, so changes to the list during the wait do
// not affect it.
engine::Task<> BalloonPopEngine::Dismiss(engine::Ref<EntityBaseP5> entity, float screenHeight) {
  // The height is used as a goal, not a distance: with a view 10 high and the camera at y 0, the
  // top edge is at 5 and the flight ends at 10.
  if (const auto live = entity.Lock()) engine::Tweens::MoveY(live->transform(), screenHeight, kDismissSeconds);
  auto flyingOff = engine::DelayTimer(kDismissMs);
  co_await flyingOff;
  // A show within the half second sent it up again: the first dismissal has already destroyed it.
  if (const auto live = entity.Lock(); live && !live->IsDestroyRequested()) engine::Destroy(live->gameObject());
}

namespace {
using E = BalloonPopEngine;
const engine::ComponentRegistration<E> registration("BalloonPopEngine",
                                                    {
                                                        engine::Field("ParticleBlast", &E::ParticleBlast),
                                                        engine::Field("VehicleDispatcher", &E::VehicleDispatcher),
                                                        engine::Field("Objects", &E::Objects),
                                                        engine::Field("LetterConfig", &E::LetterConfig),
                                                        engine::Field("ParentForShowObjectInPosition",
                                                                      &E::ParentForShowObjectInPosition),
                                                    });
}  // namespace
