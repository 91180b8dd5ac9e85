// The menu's quit panel, driven as a parent would: back opens it, no closes it, yes ends the
// program.
#include <gtest/gtest.h>

#include <string>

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
