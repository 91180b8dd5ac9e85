#pragma once
#include <string>

namespace engine {

class Application {
 public:
  // The build's version text ("0.1.0").
  static std::string Version();
  // The store identifier of the app, a setting (assets/platform/ids.json).
  static std::string Identifier();

  // Hands an address to the system browser or store. Only http, https, mailto and market
  // addresses made of URL characters are opened: the address may come from data, and must
  // never reach the system as anything else. Returns false (with a warning) for any other.
  // Every opened address goes to the trace as `url_opened`; the browser itself is reached only
  // once EnableSystemBrowser(true) was called (windowed runs), so tests and headless runs
  // never start one.
  static bool OpenURL(const std::string& url);
  static void EnableSystemBrowser(bool enabled);

  static void Quit();
};

}  // namespace engine
