/*
 * Starts the growth unawaited, so the returned task covers only the pauses and the name.
 */
#include "src/scenes/garden/patch_vegetable.hpp"

#include "engine/async/scheduler.hpp"

engine::Task<> PatchVegetable::GrowForMovie(Action grow) {
  grow().Forget();
  return Perform({Pause(200), SayName(), Pause(3000)});
}
