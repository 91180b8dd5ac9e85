#include "app/platform_glue.hpp"

namespace tapfarm {

bool PlatformGlue::Open() { return true; }
void PlatformGlue::AfterEngineInit() {}
void PlatformGlue::BeforeFrame(long long) {}
void PlatformGlue::AfterFrame(long long) {}
void PlatformGlue::Close() {}

}  // namespace tapfarm
