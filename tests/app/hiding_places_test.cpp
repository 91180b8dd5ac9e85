// The farm's hiding places run by the program itself: a tap on the barn, the farm house, brings out its
// hidden animal with its photo and its name, and the idle timer wakes a hiding place up when
// nobody touches the farm.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

using nlohmann::json;

std::vector<json> RunFarm(const std::string& name, const json& events, int seconds) {
  const std::string input = ::testing::TempDir() + "/hiding_" + name + "_" + std::to_string(::getpid()) + ".json";
  std::ofstream(input) << json{{"events", events}}.dump();
  return testing_support::TraceLines(testing_support::HeadlessTrace(
      "--scene GameSceneFarm --seconds " + std::to_string(seconds) + " --input '" + input + "'", "hiding_" + name));
}

TEST(HidingPlaces, ATapOnTheFarmHouseShowsItsAnimalItsPhotoAndItsName) {
  const auto trace = RunFarm("house", json::array({{{"at_ms", 500}, {"tap", {905, 400}}}}), 9);
  std::string animal;
  double outAt = 0, photoAt = 0, nameAt = 0;
  for (const auto& line : trace) {
    const double t = line["t_ms"];
    if (line["kind"] == "log" && line["level"] != "info") ADD_FAILURE() << line.dump();
    if (line["kind"] != "object_active" || !line["active"] || t < 500) {
      if (line["kind"] == "sound_played" && !animal.empty() && line["object"] == "Barn (main)/" + animal &&
          line["clip"].get<std::string>().starts_with("Talks/") && nameAt == 0) {
        nameAt = t;
        std::string lower = animal;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(line["clip"], "Talks/" + lower + "_english");
      }
      continue;
    }
    const std::string object = line["object"];
    const std::string child =
        object.starts_with("Barn (main)/") ? object.substr(std::string("Barn (main)/").size()) : "";
    // The house's own animals are its direct children; the notes and the question mark are not animals.
    if (!child.empty() && child.find('/') == std::string::npos && child != "QuestionMark" && animal.empty()) {
      animal = child;
      outAt = t;
    }
    if (object == "BackMenu/PhotoFrameFactory/PhotoFrame" && outAt > 0 && photoAt == 0) photoAt = t;
  }
  ASSERT_FALSE(animal.empty()) << "no animal came out";
  EXPECT_NEAR(outAt, 500 + 4000, 100) << "after the 4 s hint";
  EXPECT_NEAR(photoAt, outAt + 1000, 100) << "its photo once the door is open";
  EXPECT_GE(nameAt, photoAt) << "and then it says its name";
}

TEST(HidingPlaces, WithoutATouchTheIdleTimerWakesAHidingPlace) {
  const std::set<std::string> places{"Bush", "DogHouse"};
  const auto trace = RunFarm("idle", json::array(), 25);
  std::vector<double> wakes;
  for (const auto& line : trace)
    if (line["kind"] == "sound_played" && places.count(line["object"].get<std::string>()))
      wakes.push_back(line["t_ms"]);
  ASSERT_EQ(wakes.size(), 2u) << "2 s after the start, then 20 s later";
  EXPECT_NEAR(wakes[0], 2000, 50);
  EXPECT_NEAR(wakes[1], 22000, 50);
}

}  // namespace
