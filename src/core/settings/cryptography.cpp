/*
 * Turns bytes into Base64 text and back, three bytes to four characters, through a 24-bit group.
 * Decrypt refuses malformed text as a whole and returns no partial result.
 */
#include "src/core/settings/cryptography.hpp"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
  const auto at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string Cryptography::Encrypt(std::string_view input) {
  std::string out;
  out.reserve((input.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < input.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, input.size() - i);
    std::uint32_t group = 0;
    // The cast keeps bytes above 127 from sign-extending over the rest of the group; missing bytes
    // count as zero.
    for (std::size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? static_cast<unsigned char>(input[i + k]) : 0u);
    // n bytes need n + 1 characters and the rest is padding: the single byte "M" becomes "TQ==".
    for (std::size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
  }
  return out;
}

std::optional<std::string> Cryptography::Decrypt(std::string_view input) {
  // Empty input passes and gives an empty string, which differs from the nothing of a failure.
  if (input.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(input.size() / 4 * 3);
  for (std::size_t i = 0; i < input.size(); i += 4) {
    const bool last = i + 4 == input.size();
    std::uint32_t group = 0;
    int padding = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = input[i + k];
      // Padding counts only in the last two places of the final group. Elsewhere '=' is not in the
      // alphabet and fails below, as does a letter after padding.
      if (c == '=' && last && k >= 2) {
        ++padding;
        group <<= 6;
        continue;
      }
      const int sextet = SextetOf(c);
      if (sextet < 0 || padding > 0) return std::nullopt;
      group = (group << 6) | static_cast<std::uint32_t>(sextet);
    }
    for (int k = 0; k < 3 - padding; ++k) out.push_back(static_cast<char>((group >> (16 - 8 * k)) & 0xFF));
  }
  return out;
}
