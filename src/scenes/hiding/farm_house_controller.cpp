/*
 * Fits the shared hiding sequence to a house with a door and a window. InWindow, read from the
 * current animal, picks the Doorway and the HousePlacement, which settle the animator states, the
 * zoom, the places of the hints and where balloons start. Focus events from the global zoom drop
 * the objects tagged canOverlapHouse out of the way and bring them back, with
 * _overlapingObjectsMoved pairing the two.
 */
#include "src/scenes/hiding/farm_house_controller.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "src/core/input/tag_system.hpp"
#include "src/core/util/list_helper.hpp"
#include "src/scenes/panorama/zoomable.hpp"
#include "src/scenes/photos/photo_frame_controller.hpp"

namespace {
constexpr float kOverlapDrop = 15;

// The animator states and the balloon's start for a window animal and for a door animal.
struct Doorway {
  const char* hint;
  const char* open;
  const char* close;
  float balloonX;
};
constexpr Doorway kWindow{"WindowJumping", "WindowOpen", "WindowClose", -1.8f};
constexpr Doorway kDoor{"Jumping", "DoorOpen", "DoorClose", -3.5f};
const Doorway& DoorwayOf(bool inWindow) { return inWindow ? kWindow : kDoor; }
}  // namespace

// With no current animal the house falls back to the door.
bool FarmHouseController::InWindow() const {
  const auto* animal = CurrentAnimal();
  return animal && animal->InWindow;
}

std::string FarmHouseController::HintState() const { return DoorwayOf(InWindow()).hint; }

void FarmHouseController::Start() {
  ListenToZoom(/*withFocusOn=*/true);
  SetQuestionMarkActive(false);
  FindParts();
  DeactivateAnimalsAndActivate(DoorsAndWindows);
  ListHelper::Shuffle(Animals);
  // Last, because placing the first animal needs the shuffled order and the _zoomable that
  // FindParts looked up; an empty list gets its warning here.
  if (HasAnimals()) ChangeAnimal(0);
}

void FarmHouseController::ChangeAnimal(std::optional<int> index) {
  // The base moves the index first, since InWindow must be asked about the new animal, not the one
  // that just went in.
  HidingPlace::ChangeAnimal(index);
  const HousePlacement& place = InWindow() ? WindowPlacement : DoorPlacement;
  if (const auto zoomable = _zoomable.Lock()) {
    zoomable->Correction = place.Correction;
    zoomable->ZoomValue = place.ZoomValue;
  }
  // Beside the house, which the world carries about.
  const engine::Vector3 house = transform()->Position();
  // The parent is moved, so the notes keep their own offset under it.
  if (const auto notes = Notes.Lock())
    if (const auto parent = notes->transform()->Parent()) parent->SetPosition(house + place.Notes);
  if (const auto mark = QuestionMark.Lock()) mark->transform()->SetPosition(house + place.QuestionMark);
}

engine::Task<> FarmHouseController::AnimAnimalBehindDoors() { return HintWith(HintState()); }

engine::Task<> FarmHouseController::OpenDoor() { return ComeOutWith(DoorwayOf(InWindow()).open); }

engine::Task<> FarmHouseController::CloseDoor() { return GoInWith(DoorwayOf(InWindow()).close); }

void FarmHouseController::DispatchBaloons() {
  const auto dispatcher = BaloonDispatcher.Lock();
  if (!DispatchBaloonsOnSuccess || !dispatcher) return;
  const engine::Vector3 at = transform()->Position();
  // For a door animal in a house at (10, 5) the balloon starts at (6.5, 2.5).
  dispatcher->InstaniateNext({at.x + DoorwayOf(InWindow()).balloonX, at.y - 2.5f, at.z}, nullptr, /*rootParent=*/true)
      .Forget();
}

void FarmHouseController::MoveOverlapping(float dy) {
  for (const auto& object : _objectsToMove) {
    const auto t = object->transform();
    // Hidden before going down and shown again only after coming back up, so the jump is not seen.
    if (dy < 0) object->SetActive(false);
    // Along the object's own axes.
    t->SetPosition(t->Position() + t->Rotation() * engine::Vector3{0, dy, 0});
    if (dy > 0) object->SetActive(true);
  }
}

void FarmHouseController::_zoomable_FocusOn(const std::string& sender, const engine::Ref<engine::Transform>&) {
  // The event can carry another sender, so the name must match. Without the flag, two focus events
  // would drop an object by 30 while one focus-off raises it by 15.
  if (sender != gameObject()->Name() || _overlapingObjectsMoved) return;
  _overlapingObjectsMoved = true;
  // No result becomes an empty list, and the move then does nothing.
  _objectsToMove = TagSystem::FindObjectsWithTag("canOverlapHouse").value_or(decltype(_objectsToMove){});
  MoveOverlapping(-kOverlapDrop);
}

void FarmHouseController::_zoomable_FocusOff(const std::string& sender, const engine::Ref<engine::Transform>&) {
  if (sender != gameObject()->Name() || !_overlapingObjectsMoved) return;
  HidePhotoFrame();
  _objectsToMove = TagSystem::FindObjectsWithTag("canOverlapHouse").value_or(decltype(_objectsToMove){});
  MoveOverlapping(kOverlapDrop);
  _overlapingObjectsMoved = false;
}

namespace {
const engine::ComponentRegistration<FarmHouseController> registration(
    "FarmHouseController",
    {engine::Field("Animals", &FarmHouseController::Animals), engine::Field("Notes", &FarmHouseController::Notes),
     engine::Field("QuestionMark", &FarmHouseController::QuestionMark),
     engine::Field("DoorsAndWindows", &FarmHouseController::DoorsAndWindows),
     engine::Field("BaloonDispatcher", &FarmHouseController::BaloonDispatcher),
     engine::Field("DispatchBaloonsOnSuccess", &FarmHouseController::DispatchBaloonsOnSuccess),
     engine::Field("WindowPlacement", &FarmHouseController::WindowPlacement),
     engine::Field("DoorPlacement", &FarmHouseController::DoorPlacement),
     engine::Field("PhotoFrameController", &FarmHouseController::PhotoFrameController)});
}  // namespace
