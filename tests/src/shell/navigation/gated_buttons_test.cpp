// Every button a child reaches without the parental gate that opens an adult screen or leaves
// the app must go through the gate. Screens opened only through the gate (the options and
// rate-us panels of "Canvas") may hold plain outbound buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Matched by whole name, so the gated form "OpenRateUsWithCalc" isn't taken for "OpenRateUs".
const std::set<std::string> kUngatedOutbound = {"OpenOptions", "OpenRateUs", "OpenDeveloperPage", "OpenOtherGamePage",
                                                "OpenPrivacyPolicyPage"};
const std::set<std::string> kBehindTheGate = {"Canvas/Options", "Canvas/RateUs"};

// True for a gated screen and for all that lies under it. The added slash keeps out siblings whose
// names only begin alike: "Canvas/Options/Privacy" is behind the gate,
// "Canvas/OptionsCopy/Privacy" is not.
bool BehindTheGate(const std::string& path) {
  for (const auto& screen : kBehindTheGate)
    if (path == screen || path.starts_with(screen + "/")) return true;
  return false;
}

// Walks the tree depth first and adds an object's own buttons before those of its children. A
// missing name, component list or child list reads as empty, so sparse objects need no special
// care.
void Collect(const nlohmann::json& objects, const std::string& parent, std::vector<std::string>& found) {
  for (const auto& object : objects) {
    const std::string path = (parent.empty() ? "" : parent + "/") + object.value("name", "");
    for (const auto& component : object.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "NavigationButton" &&
          kUngatedOutbound.contains(component.value("Operation", "")) && !BehindTheGate(path))
        found.push_back(path + " calls " + component["Operation"].get<std::string>());
    Collect(object.value("children", nlohmann::json::array()), path, found);
  }
}

// The child-reachable buttons of a scene or template file that call an ungated outbound operation.
std::vector<std::string> UngatedButtons(const nlohmann::json& file) {
  std::vector<std::string> found;
  if (file.contains("objects")) Collect(file["objects"], "", found);
  // Wrapped in an array so that the root's own components are searched too. Paths then start at
  // the template's root name, so a root called "Options" doesn't count as "Canvas/Options".
  if (file.contains("name")) Collect(nlohmann::json::array({file}), "", found);  // a template's root
  return found;
}

TEST(GatedButtons, TheCheckFindsAnUngatedButtonAndSparesTheGatedScreens) {
  // The sample holds one plain button in the open, one gated button, one plain button behind the
  // gate and one under a name that merely starts like a gated screen. Only the first and the last
  // may be reported.
  const auto file = nlohmann::json::parse(R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Main", "children": [
      {"name": "Rate", "components": [{"type": "NavigationButton", "Operation": "OpenRateUs"}]},
      {"name": "Gated", "components": [{"type": "NavigationButton", "Operation": "OpenRateUsWithCalc"}]}]},
    {"name": "Options", "children": [
      {"name": "Privacy", "components": [{"type": "NavigationButton", "Operation": "OpenPrivacyPolicyPage"}]}]},
    {"name": "OptionsCopy", "children": [
      {"name": "Privacy", "components": [{"type": "NavigationButton", "Operation": "OpenPrivacyPolicyPage"}]}]}]}]})");
  EXPECT_EQ(UngatedButtons(file), (std::vector<std::string>{"Canvas/Main/Rate calls OpenRateUs",
                                                            "Canvas/OptionsCopy/Privacy calls OpenPrivacyPolicyPage"}));
}

TEST(GatedButtons, NoShippedSceneLetsAChildPastTheGate) {
  // Counts the files read, because a wrong asset folder would otherwise pass with nothing checked.
  int files = 0;
  for (const char* folder : {"scenes", "prefabs"}) {
    const fs::path dir = fs::path(TAPFARM_ASSET_DIR) / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      const auto file = nlohmann::json::parse(in);
      ++files;
      EXPECT_EQ(UngatedButtons(file), std::vector<std::string>{}) << entry.path();
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
