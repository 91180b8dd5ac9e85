#pragma once
#include <algorithm>
#include <cctype>
#include <string>

// Language and button names are ASCII; the chooser matches them ignoring case.
inline std::string LowerCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}
