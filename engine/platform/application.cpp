/*
 * Gives the game its version and identifier, lets it quit, and opens addresses. OpenURL tests an
 * address, traces it, and passes it to SDL only when EnableSystemBrowser has turned that on;
 * otherwise an accepted address still returns true.
 */
#include "engine/platform/application.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/platform/platform_settings.hpp"

namespace engine {
namespace {

bool systemBrowser = false;

// Unreserved, reserved and '%' of RFC 3986: no spaces, quotes, backticks or control characters.
bool IsUrlCharacter(unsigned char c) {
  constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=%";
  // std::isalnum is undefined for negative values other than EOF, which non-ASCII bytes can be
  // where char is signed; hence the unsigned parameter.
  return std::isalnum(c) || kOthers.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsOpenable(std::string_view url) {
  if (url.empty() ||
      !std::all_of(url.begin(), url.end(), [](char c) { return IsUrlCharacter(static_cast<unsigned char>(c)); }))
    return false;
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
  constexpr std::array kOther = {"mailto", "market"};
  return std::find(kOther.begin(), kOther.end(), scheme) != kOther.end() && !rest.empty();
}

}  // namespace

std::string Application::Version() { return TAPFARM_VERSION; }

std::string Application::Identifier() { return PlatformSettings::Ids().applicationId; }

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Warning("OpenURL: refused an address that is not http, https, mailto or market: " + url);
    return false;
  }
  Trace::Emit("url_opened", {{"url", url}});
  if (systemBrowser && SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(std::string("OpenURL: the system could not open ") + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void Application::EnableSystemBrowser(bool enabled) { systemBrowser = enabled; }

void Application::Quit() { Engine::RequestQuit(); }

}  // namespace engine
