#pragma once
#include <string>
#include <vector>

namespace engine {

enum class AdKind { Banner, Interstitial };
enum class AdEdge { Top, Bottom };

// What a desktop stand-in ad puts on screen: a plainly marked "AD" box. Sizes are in
// density-independent points, as the networks give them; an interstitial covers the screen.
struct AdPlaceholder {
  std::string network;
  AdKind kind = AdKind::Banner;
  AdEdge edge = AdEdge::Bottom;
  int widthDp = 320;
  int heightDp = 50;
};

// The stand-in ads on screen now, for whoever draws the overlay.
class AdPlaceholders {
 public:
  static int Add(const AdPlaceholder& placeholder);
  static void Remove(int id);
  static std::vector<AdPlaceholder> Visible();
  static void Clear();
};

}  // namespace engine
