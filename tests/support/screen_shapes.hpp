#pragma once
#include <string>

namespace testing_support {

// A window's size in pixels.
struct ScreenShape {
  int width, height;
};

// The landscape screens the game is laid out for: a tablet, a wide screen and a long phone.
inline constexpr ScreenShape kFourByThree{1024, 768};
inline constexpr ScreenShape kSixteenByNine{1280, 720};
inline constexpr ScreenShape kLongPhone{1560, 720};  // 19.5:9
inline constexpr ScreenShape kScreenShapes[] = {kFourByThree, kSixteenByNine, kLongPhone};

// "1024x768", for failure messages.
inline std::string ShapeName(ScreenShape shape) {
  return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

}  // namespace testing_support
