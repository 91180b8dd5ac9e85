#pragma once
#include <string>

// The maker's fixed addresses, settings in assets/shell/links.json. Empty (with a warning
// naming the file) when the file or the entry is missing.
class ShellLinks {
 public:
  static std::string DeveloperPage();
  static std::string PrivacyPage();
};
