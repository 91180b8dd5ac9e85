#pragma once
#include <functional>
#include <string>

// May a banner show in the named scene (none before the first scene is known).
using ShouldShowBanner = std::function<bool(const std::string& sceneName)>;
// May an interstitial show now.
using ShouldShowInterstital = std::function<bool()>;
