// The kid lock in the farm, driven as an adult and then a child would: lock it, the back key
// and the back button lead nowhere but the lock's hint, unlock it, leave.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.hpp"

namespace {

TEST(KidLock, TheFarmLockedKeepsTheChildInUntilUnlocked) {
  const auto lines = testing_support::TraceLines(testing_support::HeadlessTrace(
      "--scene GameSceneFarm --seconds 13 --input '" TAPFARM_TEST_DIR "/fixtures/lock/lock_farm.json'", "kid_lock"));
  std::vector<std::string> story;
  for (const auto& line : lines) {
    const std::string kind = line["kind"];
    if (kind == "pinning") story.push_back(line["action"]);
    if (kind == "scene_loaded") story.push_back(line["scene"]);
    if (kind == "event" && line["type"] == "ShowLockInformation") story.push_back("refused");
    if (kind == "sound_played" && line["object"] == "BackMenu/LockButton") story.push_back("hint");
    if (kind == "object_active" && line["object"] == "BackMenu/LockButton/Panel" && line["active"])
      story.push_back("lock panel");
    if (kind == "object_active" && line["object"] == "BackMenu/LockButton/PanelUnlock" && line["active"])
      story.push_back("unlock panel");
    if (kind == "log" && line["level"] != "info") ADD_FAILURE() << line.dump();
  }
  EXPECT_EQ(story, (std::vector<std::string>{"GameSceneFarm", "lock panel", "pin", "hint", "refused", "hint", "unpin",
                                             "unlock panel", "SceneSelector"}));
}

}  // namespace
