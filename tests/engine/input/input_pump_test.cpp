#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input_pump.hpp"
#include "input_fixture.hpp"

namespace engine::test {
namespace {

class InputPumpTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InputPump::ConfigureHints();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Input::SetScreenSize(1000, 500);
  }
  void TearDown() override {
    Input::SetScreenSize(1280, 720);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    InputTest::TearDown();
  }

  static void PushFinger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
};

TEST_F(InputPumpTest, FingersAreScaledToTheScreenWithABottomLeftOrigin) {
  PushFinger(SDL_FINGERDOWN, 1, 4242, 0.25f, 0.2f);
  PushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.5f, 0.5f);  // SDL's touch made from the mouse
  InputPump::Poll();
  EXPECT_EQ(Frame(), (std::vector<SeenTouch>{{0, TouchPhase::Began, {250, 400}}}));
}

// A resting frame loop waits for events: a touch ends the wait and the next frame reads it;
// the wake-up an ending sound sends is read as nothing.
TEST_F(InputPumpTest, ATouchEndsARestAndReachesTheNextFrame) {
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
  InputPump::WaitForEvent(30.0);  // returns at once: an event is queued
  InputPump::Poll();
  EXPECT_EQ(Frame(), (std::vector<SeenTouch>{}));
  PushFinger(SDL_FINGERDOWN, 1, 7, 0.5f, 0.5f);
  InputPump::WaitForEvent(30.0);
  InputPump::Poll();
  EXPECT_EQ(Frame(), (std::vector<SeenTouch>{{0, TouchPhase::Began, {500, 250}}}));
}

TEST_F(InputPumpTest, EscapeIsTheBackKeyAndQuitAsksTheEngineToStop) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  key.key.repeat = 1;  // held keys repeat; a repeat is no new press
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  InputPump::Poll();
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Engine::QuitRequested());
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputPumpTest, WindowSizeChangesReachTheResizeHandler) {
  std::pair<int, int> size{};
  InputPump::SetResizeHandler([&](int w, int h) { size = {w, h}; });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 800;
  e.window.data2 = 600;
  SDL_PushEvent(&e);
  InputPump::Poll();
  InputPump::SetResizeHandler(nullptr);
  EXPECT_EQ(size, (std::pair<int, int>{800, 600}));
}

}  // namespace
}  // namespace engine::test
