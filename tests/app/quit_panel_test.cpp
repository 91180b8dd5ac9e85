// The menu's quit panel, driven as a parent would: back opens it, no closes it, yes ends the
// program.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

TEST(QuitPanel, NoClosesItAndYesEndsTheProgram) {
  const auto lines = testing_support::TraceLines(testing_support::HeadlessTrace(
      "--scene Menu --seconds 5 --input '" TAPFARM_TEST_DIR "/fixtures/prompts/quit_no_then_yes.json'", "quit_panel"));
  ASSERT_FALSE(lines.empty());
  std::vector<std::string> quitPanel;
  for (const auto& line : lines) {
    if (line["kind"] == "object_active" && line["object"] == "Canvas/Quit")
      quitPanel.push_back(line["active"] ? "shown" : "closed");
    if (line["kind"] == "object_active" && line["object"] == "Canvas/Quit/Dialog/Buttons/ButtonRateUs") {
      EXPECT_FALSE(line["active"]) << "a first run never offers the rate-us dialog";
    }
  }
  EXPECT_EQ(quitPanel, (std::vector<std::string>{"shown", "closed", "shown"}));
  EXPECT_LT(lines.back()["frame"].get<int>(), 200) << "yes ends the run at once, not at its end";
}

}  // namespace

namespace {

// The quit panel's rate-us button opens the parental gate and then the rate-us screen while the
// quit panel stays open: both must be drawn over it, and take the taps before it.
TEST(QuitPanel, TheGateAndTheRateUsScreenOpenOverIt) {
  std::ifstream in(TAPFARM_ASSET_DIR "/scenes/Menu.json");
  const auto menu = nlohmann::json::parse(in);
  std::vector<std::string> order;
  for (const auto& object : menu["objects"])
    if (object["name"] == "Canvas")
      for (const auto& child : object["children"]) order.push_back(child["name"]);
  const auto at = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
  EXPECT_GT(at("RateUs"), at("Quit"));
  EXPECT_GT(at("Calculator"), at("RateUs"));
  EXPECT_LT(at("Calculator"), static_cast<long>(order.size()));
}

bool HoldsADim(const nlohmann::json& object) {
  if (object["name"] == "Dim") return true;
  return std::ranges::any_of(object.value("children", nlohmann::json::array()), HoldsADim);
}

// A card shown without a dim of its own (the once-a-run star card) stays under every dialog's
// dim: drawn over one, it would sit bright on a dimmed screen and seem to be part of the dialog.
TEST(MenuPanels, EveryDimCoversTheCardsThatHaveNone) {
  std::ifstream in(TAPFARM_ASSET_DIR "/scenes/Menu.json");
  const auto menu = nlohmann::json::parse(in);
  std::string lastWithoutDim, firstWithDim;
  for (const auto& object : menu["objects"])
    if (object["name"] == "Canvas")
      for (const auto& child : object["children"]) {
        if (HoldsADim(child) && firstWithDim.empty()) firstWithDim = child["name"];
        if (!HoldsADim(child)) {
          EXPECT_TRUE(firstWithDim.empty()) << child["name"] << " is drawn over the dim of " << firstWithDim;
          lastWithoutDim = child["name"];
        }
      }
  EXPECT_FALSE(firstWithDim.empty());
  EXPECT_EQ(lastWithoutDim, "FRPanel");
}

}  // namespace
