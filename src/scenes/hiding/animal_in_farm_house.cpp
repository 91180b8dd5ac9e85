/*
 * Gives a hidden animal's sound and lists the struct's fields by name for the scene data, so a new
 * field needs its entry here too.
 */
#include "src/scenes/hiding/animal_in_farm_house.hpp"

std::shared_ptr<engine::AudioClip> AnimalInFarmHouse::Sound() const {
  const auto animal = Object.Lock();
  // Null when the animal is gone.
  return animal ? animal->MainSound : nullptr;
}

const std::vector<engine::StructField<AnimalInFarmHouse>>& engine::StructFields<AnimalInFarmHouse>::Get() {
  static const std::vector<StructField<AnimalInFarmHouse>> fields{
      MakeStructField("Object", &AnimalInFarmHouse::Object), MakeStructField("InWindow", &AnimalInFarmHouse::InWindow),
      MakeStructField("MainSoundFirst", &AnimalInFarmHouse::MainSoundFirst),
      MakeStructField("MainAnimType", &AnimalInFarmHouse::MainAnimType)};
  return fields;
}
