#pragma once
#include <string>

#include "src/scenes/hiding/hiding_place.hpp"

// The dog house: its dog and its cat come out in turn, in the scene's order. The one out stays
// while the child keeps playing with it and goes in 10 s after its last run began.
class DogHouseController : public HidingPlace {
 public:
  engine::Ref<engine::GameObject> DogContainer;
  engine::Ref<engine::GameObject> CatContainer;

  engine::Task<> AnimAnimalBehindDoors();
  engine::Task<> ShowAnimal(bool isDog);
  engine::Task<> HideAnimal(bool isDog);
  engine::Task<> RunAnimalMainAnimation() override;
  engine::Task<> RunOnIdle() override;

  void Start() override;

 protected:
  engine::Task<> Hint() override { return AnimAnimalBehindDoors(); }
  engine::Task<> Reveal() override { return ShowAnimal(IsDog()); }
  engine::Task<> Conceal() override { return HideAnimal(IsDog()); }
  std::string HintState() const override { return {}; }
  bool ResetsSoundLayer() const override { return false; }
  engine::Task<> TapSequence(TouchInfo touch) override;
  engine::Task<> Step() override;

 private:
  // Only an object named exactly "Dog" is the dog; anything else is shown as the cat.
  bool IsDog() const;
  void SetContainerActive(bool isDog, bool active);
};
