// The road run by the program itself, headless: the parade's turns, a tapped car's stop and
// restart, the bus's answers, the headlights, the tractor and its passenger, from the trace.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

using nlohmann::json;

std::vector<json> RunRoad(int seconds, const std::string& input) {
  std::string arguments = "--scene GameSceneVehicles --size 1280x720 --seconds " + std::to_string(seconds);
  if (!input.empty()) arguments += std::string(" --input '") + TAPFARM_TEST_DIR + "/fixtures/vehicles/" + input + "'";
  return testing_support::RunProgram(arguments, "vehicles");
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// "Parade/VehicleTaxi(Clone)" -> "VehicleTaxi"
std::string TemplateOf(const std::string& path) {
  const auto name = path.substr(path.find('/') + 1);
  return name.substr(0, name.find('('));
}

double FirstSound(const std::vector<json>& trace, const std::string& clip, const std::string& object, double fromMs) {
  for (const auto& l : trace)
    if (l["kind"] == "sound_played" && l["clip"] == clip && l["object"] == object && l["t_ms"].get<double>() >= fromMs)
      return l["t_ms"];
  return -1;
}

TEST(VehiclesSceneTest, TheParadeRunsThroughEveryTemplateInOneShuffledOrderOneVehicleAtATime) {
  const auto trace = RunRoad(110, "");
  std::vector<std::string> order;
  std::map<std::int64_t, int> liveAfterFrame;
  int live = 0;
  for (const auto& l : trace) {
    if (!l.contains("object") || !StartsWith(l["object"], "Parade/")) continue;
    const std::string object = l["object"];
    if (object.find('/', 7) != std::string::npos) continue;  // a wheel or a light
    if (l["kind"] == "object_created") {
      ++live;
      order.push_back(TemplateOf(object));
    }
    if (l["kind"] == "object_destroyed") --live;
    liveAfterFrame[l["frame"]] = live;
  }
  for (const auto& [frame, count] : liveAfterFrame) EXPECT_EQ(count, 1) << "frame " << frame;
  ASSERT_GE(order.size(), 13u);
  const std::set<std::string> firstRound(order.begin(), order.begin() + 6);
  EXPECT_EQ(firstRound, (std::set<std::string>{"VehicleAmbulance", "VehicleCar", "VehicleFireTruck", "VehiclePoliceCar",
                                               "VehicleTaxi", "VehicleTruck"}));
  for (std::size_t i = 6; i < order.size(); ++i) EXPECT_EQ(order[i], order[i - 6]) << "turn " << i;
}

TEST(VehiclesSceneTest, ATappedCarStopsAndRestartsAndTheBusTheLightsAndTheTractorAnswer) {
  const auto trace = RunRoad(40, "input.json");
  // The first tap lands on the parade's vehicle in the middle of the road.
  std::string car;
  double tapEnd = -1;
  for (const auto& l : trace)
    if (l["kind"] == "touch" && l["phase"] == "ended" && !l["hits"].empty() && StartsWith(l["hits"][0], "Parade/")) {
      car = l["hits"][0];
      tapEnd = l["t_ms"];
      break;
    }
  ASSERT_FALSE(car.empty()) << "the tap at 4.2 s found no vehicle of the parade";
  EXPECT_EQ(FirstSound(trace, "audio/honk", car, tapEnd), tapEnd);
  const double restart = FirstSound(trace, "audio/engine_start", car, tapEnd);
  EXPECT_NEAR(restart - tapEnd, 10000, 50);
  double gone = -1;
  for (const auto& l : trace)
    if (l["kind"] == "object_destroyed" && l["object"] == car) gone = l["t_ms"];
  EXPECT_GT(gone, restart + 1000) << "the stopped car stood on the road, then drove on to its end";

  EXPECT_GE(FirstSound(trace, "audio/bus", "Bus", 6000), 6000);
  EXPECT_LT(FirstSound(trace, "audio/bus", "Bus", 6000), 6100) << "a tap on the bus";
  EXPECT_LT(FirstSound(trace, "audio/boing", "Bus", 7000), 7100) << "a tap on a tyre";
  const std::string light = car + "/Headlight";
  const double firstClick = FirstSound(trace, "audio/click", light, 8000);
  EXPECT_LT(firstClick, 8100) << "the stopped car's headlight";
  EXPECT_LT(FirstSound(trace, "audio/click", light, firstClick + 1), 8600) << "and off again";

  // The tractor says its name and makes its sound; its passenger, one of three, performs.
  const double tractorName = FirstSound(trace, "Talks/tractor_english", "Tractor", 9000);
  EXPECT_LT(tractorName, 9100);
  EXPECT_GT(FirstSound(trace, "audio/tractor", "Tractor", tractorName), tractorName);
  int passengers = 0;
  for (const std::string animal : {"cat", "dog", "rabbit"}) {
    std::string object = "Tractor/" + animal;
    object[8] = static_cast<char>(std::toupper(object[8]));
    // Its name at once; its own sound with its action or after the name, as the action goes.
    const double at = FirstSound(trace, "Talks/" + animal + "_english", object, 20000);
    if (at < 0) continue;
    ++passengers;
    EXPECT_LT(at, 20100) << object;
    EXPECT_GE(FirstSound(trace, "audio/" + animal, object, 20000), 20000) << object;
  }
  EXPECT_EQ(passengers, 1) << "one passenger rides, and it answers its tap";

  // The long swipe to the left: the bus asks for a change, drives out and comes back, and
  // its bubble pops in again where it stops.
  double swipe = -1;
  for (const auto& l : trace)
    if (l["kind"] == "event" && l["type"] == "ChangeVehicleBigCmd") {
      EXPECT_EQ(l["fields"]["FromRight"], true);
      EXPECT_EQ(l["fields"]["Vehicle"], "Bus");
      if (swipe < 0) swipe = l["t_ms"];
    }
  ASSERT_GT(swipe, 12000);
  std::vector<std::string> bubble;
  for (const auto& l : trace)
    if (l["kind"] == "anim_state" && l["object"] == "Bus/talkBubble" && l["t_ms"].get<double>() >= swipe)
      bubble.push_back(l["state"]);
  ASSERT_FALSE(bubble.empty());
  EXPECT_EQ(bubble.front(), "Out");
  EXPECT_EQ(bubble.back(), "In") << "back in the middle, the bus shows its bubble again";
}

}  // namespace
