#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

// A TrueType or OpenType font file, opened at each pixel size on first use.
class Font : public Object {
 public:
  // "fonts/Comfortaa-Bold" reads assets/fonts/Comfortaa-Bold.ttf (or .otf). Cached by path; a
  // missing or unreadable font is a warning naming the file, and null.
  static std::shared_ptr<Font> LoadAsset(std::string_view path);
  // A font file anywhere (tests use system fonts); null with a warning when unreadable.
  static std::shared_ptr<Font> FromFile(const std::string& file);
  static void ClearAssetCache();

  ~Font() override;
  const std::string& File() const { return _file; }
  std::string ObjectName() const override { return _file; }
  std::string TypeName() const override { return "Font"; }

  struct Faces;  // the opened sizes; private to the text code
  Faces& OpenedFaces() const { return *_faces; }

 private:
  std::string _file;
  std::vector<unsigned char> _bytes;  // the face reads from here for as long as it is open
  std::unique_ptr<Faces> _faces;
};

}  // namespace engine
