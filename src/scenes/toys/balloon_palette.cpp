/*
 * Maps a colour index to a parsed colour and draws random indexes for it.
 */
#include "src/scenes/toys/balloon_palette.hpp"

#include <array>
#include <random>
#include <string_view>

#include "engine/core/random.hpp"

namespace {
constexpr std::string_view kRed = "#FA120D";
constexpr std::array<std::string_view, 4> kRows = {"#FAE60D", "#DE0DFA", "#0DFA17", kRed};
constexpr int kDrawnIndexes = 5;
}  // namespace

engine::Color BalloonPalette::ColorOf(int index) {
  // Compared as int, so a negative index falls back to red too.
  const bool inPalette = index >= 0 && index < static_cast<int>(kRows.size());
  // The result is dereferenced unchecked, so every entry must stay a valid HTML colour.
  return *engine::Color::TryParseHtml(inPalette ? kRows[static_cast<std::size_t>(index)] : kRed);
}

int BalloonPalette::DrawIndex() {
  std::mt19937 generator(engine::Random::NextSeed());
  return std::uniform_int_distribution<int>(0, kDrawnIndexes - 1)(generator);
}
