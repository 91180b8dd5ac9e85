// Every game button of the scene selector, tapped once, loads its own scene.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_run.hpp"
#include "support/temp_path.hpp"

namespace {

using nlohmann::json;

// The names of the buttons under Canvas/Main/Scenes, each named for its scene.
std::vector<std::string> SelectorButtons() {
  std::ifstream in(std::string(TAPFARM_ASSET_DIR) + "/scenes/SceneSelector.json");
  const json scene = json::parse(in);
  // Returns a copy, or null when no object has the name. Null passes down the chain of lookups, as
  // looping over it does nothing, until reading "children" of the const result throws.
  const auto child = [](const json& objects, const std::string& name) {
    for (const auto& o : objects)
      if (o["name"] == name) return o;
    return json();
  };
  const auto scenes = child(child(child(scene["objects"], "Canvas")["children"], "Main")["children"], "Scenes");
  std::vector<std::string> names;
  for (const auto& button : scenes["children"]) names.push_back(button["name"]);
  return names;
}

TEST(SceneSelectorButtons, EachButtonLoadsItsScene) {
  const auto buttons = SelectorButtons();
  // With no buttons the loop below would check nothing and pass.
  ASSERT_FALSE(buttons.empty());
  for (const auto& button : buttons) {
    SCOPED_TRACE(button);
    const std::string input = testing_support::UniqueTempPath("selector_" + button + ".json").string();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program starts.
    std::ofstream(input) << json{{"events", {{{"at_ms", 500}, {"tap", "Canvas/Main/Scenes/" + button}}}}}.dump();
    // A fresh run per button, starting in the selector; the tap at 500 ms leaves 2.5 s for the
    // load.
    const auto trace = testing_support::TraceLines(testing_support::HeadlessTrace(
        "--scene SceneSelector --seconds 3 --input '" + input + "'", "selector_" + button));
    std::vector<std::string> loaded;
    for (const auto& line : trace)
      if (line["kind"] == "scene_loaded") loaded.push_back(line["scene"]);
    // A tap that does nothing leaves only "SceneSelector"; a wrong or second load also breaks the
    // match.
    EXPECT_EQ(loaded, (std::vector<std::string>{"SceneSelector", button}));
  }
}

}  // namespace
