#pragma once

namespace tapfarm {

// The game's name where the desktop shows it: the window's title and the settings folder.
inline constexpr const char* kProductName = "tapfarm";

}  // namespace tapfarm
