#include "app/platform_glue.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/product.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_pump.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/localization.hpp"
#include "engine/platform/platform_settings.hpp"
#include "engine/platform/screen_pinning.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/time/time.hpp"
#include "engine/time/wakeups.hpp"
#include "engine/ui/rect_transform.hpp"
#include "src/core/settings/user_preferences.hpp"

namespace tapfarm {
namespace {

// Scripted taps at an object hit it where it is drawn: a UI element at the middle of its
// rectangle, a world object where the main camera shows it.
std::optional<engine::Vector2> ScreenPointOf(const std::string& nameOrPath) {
  auto object = engine::GameObject::Find(nameOrPath);
  if (!object) return std::nullopt;
  if (const auto rect = object->GetComponent<engine::ui::RectTransform>()) return rect->ScreenRect().Center();
  auto camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  const auto p = camera->WorldToScreenPoint(object->transform()->Position());
  return engine::Vector2{p.x, p.y};
}

// SDL falls back to drivers that draw nowhere when there is no display; a window there would
// seem to hang.
bool HasVisibleWindow() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// An environment variable the user has not set, set while the display opens. Programs the
// game starts later (the browser) see the environment as it was.
class UnsetVariableWhileOpening {
 public:
  UnsetVariableWhileOpening(const char* name, const char* value) : _name(name), _unset(std::getenv(name) == nullptr) {
    if (_unset) setenv(_name, value, 0);
  }
  ~UnsetVariableWhileOpening() {
    if (_unset) unsetenv(_name);
  }
  UnsetVariableWhileOpening(const UnsetVariableWhileOpening&) = delete;
  UnsetVariableWhileOpening& operator=(const UnsetVariableWhileOpening&) = delete;

 private:
  const char* _name;
  bool _unset;
};

}  // namespace

bool PlatformGlue::Open() {
  // Ctrl+C and kill are the game's own to handle (StopSignals), in a window and headless.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (_options.headless) {
    // Real decoding and clip lengths, no device; no display either.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::AudioDevice::UseSilentDriver();
  }
  engine::InputPump::ConfigureHints();
  engine::DisplayOptions display;
  display.headless = _options.headless;
  display.width = _options.width;
  display.height = _options.height;
  display.fullscreen = _options.fullscreen;
  display.renderer = _options.renderer;
  display.title = kProductName;
  const bool opened = [&display] {
    // SDL's X11 video opens an input method. It asks the session bus for one; with no bus
    // advertised, the bus library searches PATH for dbus-launch and may start a bus daemon, tens
    // of milliseconds of the start: an unset address names no bus. And X11's own method parses
    // the locale's whole compose table (about 50 M instructions, a third of the menu's start on
    // the main thread): an unset table file names an empty one. The game takes no text, and
    // X11 itself keeps the screen saver off.
    const UnsetVariableWhileOpening noBus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    const UnsetVariableWhileOpening noComposeTable("XCOMPOSEFILE", "/dev/null");
    return engine::Display::Open(display);
  }();
  if (!opened) {
    std::fprintf(stderr, "tapfarm: cannot open a display; --headless runs without one\n");
    return false;
  }
  if (!_options.headless && !HasVisibleWindow()) {
    std::fprintf(stderr, "tapfarm: no display to show the window on (video driver '%s'); --headless runs without one\n",
                 SDL_GetCurrentVideoDriver());
    engine::Display::Close();
    return false;
  }
  engine::Input::SetScreenSize(engine::Display::Width(), engine::Display::Height());
  engine::InputPump::SetResizeHandler([](int w, int h) {
    engine::Display::HandleResize(w, h);
    engine::Input::SetScreenSize(engine::Display::Width(), engine::Display::Height());
  });
  engine::ScriptedInput::SetTargetResolver(ScreenPointOf);
  // Settings loading asks the platform for the version and the device's language.
  auto& services = UserPreferences::Platform();
  services.ApplicationVersion = [] { return engine::Application::Version(); };
  services.CurrentLanguageName = []() -> std::optional<std::string> { return engine::Localization::CurrentLanguage(); };
  services.SetCurrentLanguageName = [](const std::string& name) { engine::Localization::SetCurrentLanguage(name); };
  engine::Application::EnableSystemBrowser(!_options.headless);
  // While the kid lock pins the app, the window fills the screen.
  engine::ScreenPinning::SetFullscreenHandler(
      [asked = _options.fullscreen](bool pinned) { engine::Display::SetFullscreen(pinned || asked); });
  if (!_options.adsFile.empty() && !engine::PlatformSettings::LoadAds(_options.adsFile)) return false;
  if (!_options.remoteConfigFile.empty() && !engine::PlatformSettings::LoadRemoteConfig(_options.remoteConfigFile))
    return false;
  return true;
}

bool PlatformGlue::AfterEngineInit() {
  engine::Input::SetScreenSize(engine::Display::Width(), engine::Display::Height());
  if (!_options.language.empty() && !engine::Localization::SetCurrentLanguage(_options.language)) {
    std::string names;
    for (const auto& name : engine::Localization::LanguageNames()) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "tapfarm: unknown language '%s' (one of: %s)\n", _options.language.c_str(), names.c_str());
    return false;
  }
  if (_options.inputFile.empty()) return true;
  try {
    engine::ScriptedInput::Load(_options.inputFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tapfarm: %s\n", e.what());
    return false;
  }
  return true;
}

bool PlatformGlue::ScreenshotDue(long long frame) const {
  for (const auto& s : _options.screenshots)
    if (s.frame == frame) return true;
  return false;
}

void PlatformGlue::BeforeFrame(long long frame) {
  _frameStartSeconds = engine::Time::RealtimeSinceStartup();
  if (!_options.headless) engine::InputPump::Poll();
  if (_options.headless) engine::Display::SetDrawNeeded(_options.bench || ScreenshotDue(frame));
}

void PlatformGlue::AfterFrame(long long frame) {
  _lastFrame = frame;
  for (std::size_t i = 0; i < _options.screenshots.size(); ++i) {
    const auto& s = _options.screenshots[i];
    if (s.frame != frame) continue;
    _screenshotTaken[i] = engine::Display::SaveScreenshot(s.file);
    if (!_screenshotTaken[i]) engine::Log::Error("Screenshot failed: " + s.file);
  }
  if (_options.headless) return;
  // Vsync may already have waited.
  const double spent = engine::Time::RealtimeSinceStartup() - _frameStartSeconds;
  const long long drawn = engine::Display::FramesDrawn();
  const auto rest = _pacer.AfterFrame(drawn != _framesDrawn, spent, engine::Wakeups::SecondsUntilDue());
  _framesDrawn = drawn;
  engine::InputPump::WaitForEvent(rest.waitEventSeconds);
  const double left = rest.minFrameSeconds - (engine::Time::RealtimeSinceStartup() - _frameStartSeconds);
  if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

void PlatformGlue::Close() { engine::Display::Close(); }

bool PlatformGlue::ReportMissingScreenshots() const {
  bool missing = false;
  for (std::size_t i = 0; i < _options.screenshots.size(); ++i) {
    if (_screenshotTaken[i]) continue;
    missing = true;
    const auto& s = _options.screenshots[i];
    if (s.frame <= _lastFrame)
      std::fprintf(stderr, "tapfarm: screenshot %s could not be written\n", s.file.c_str());
    else
      std::fprintf(stderr, "tapfarm: screenshot %s: frame %lld is past the run's end (after frame %lld)\n",
                   s.file.c_str(), s.frame, _lastFrame);
  }
  return missing;
}

}  // namespace tapfarm
