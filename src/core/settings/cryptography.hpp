#pragma once
#include <optional>
#include <string>
#include <string_view>

// The store's text encoding: standard Base64 of the UTF-8 bytes, without a key. It hides
// nothing; it only keeps every stored key and value to plain ASCII.
class Cryptography {
 public:
  static std::string Encrypt(std::string_view input);
  // Nothing when `input` is not standard padded Base64.
  static std::optional<std::string> Decrypt(std::string_view input);
};
