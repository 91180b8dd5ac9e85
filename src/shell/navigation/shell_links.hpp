#pragma once
#include <string>

// The maker's fixed addresses, settings in assets/shell/links.json. Empty (with a warning
// naming the file) when the file or the entry is missing.
class ShellLinks {
 public:
  static std::string DeveloperPage();
  static std::string PrivacyPage();
  // The maker's contact, a mailto address.
  static std::string ContactMail();
  // The store's app page without the app's identifier.
  static std::string StorePagePrefix();
};
