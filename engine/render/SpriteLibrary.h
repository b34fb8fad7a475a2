#pragma once
// SpriteLibrary: every sprite frame of the game by name, read from the atlases of a folder
// (data/sprites/*.json). An atlas names its image and cuts it into frames:
//   { "image": "knight.png", "pixelsPerUnit": 16,
//     "frames": { "knight_idle_0": {"x":0,"y":0,"w":24,"h":32,"pivot":[0.5,0.5]}, ... } }
// The pivot counts from the frame's top-left corner as fractions of its size; frames face
// right; a nine-slice frame carries "border": [left, top, right, bottom] in pixels; a
// backdrop that repeats sideways carries "tileX": true.
// Frame names are unique across atlases. Images are referenced by index so a backend can
// keep its own textures for them; tile maps add their tileset images the same way.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace ek {

struct SpriteFrame {
  int image = -1;              // index into SpriteLibrary::images()
  int x = 0, y = 0, w = 0, h = 0;  // pixels in the image
  Vec2 pivot{0.5f, 0.5f};      // from the top-left, fractions of w and h
  float pixelsPerUnit = 16;    // image pixels per world unit
  std::array<int, 4> border{}; // nine-slice borders: left, top, right, bottom (pixels)
  bool tileX = false;          // repeats sideways across the screen (backdrops)
  bool sliced() const { return border[0] || border[1] || border[2] || border[3]; }
  Vec2 worldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
};

class SpriteLibrary {
 public:
  // Reads every atlas in `folder`; atlases that cannot be read are skipped and listed in
  // errors(). A missing folder leaves the library empty.
  void LoadFolder(const std::string& folder);
  // Reads one atlas file; false with `error` set when it is broken.
  bool LoadAtlas(const std::string& jsonPath, std::string* error);

  const SpriteFrame* Find(std::string_view name) const;
  // The index of an image file, added when new (tile sets use it). Pixels of the colour
  // `transparent` ("rrggbb", as a tile set or image layer may name) are drawn as nothing.
  int ImageIndex(const std::string& path, const std::string& transparent = "");
  const std::vector<std::string>& images() const { return _images; }  // image file paths
  // The colour drawn as nothing in each image, by index ("" for none).
  const std::vector<std::string>& transparentColours() const { return _transparent; }
  const std::vector<std::string>& errors() const { return _errors; }
  std::size_t frameCount() const { return _frames.size(); }

 private:
  std::map<std::string, SpriteFrame, std::less<>> _frames;
  std::vector<std::string> _images;
  std::vector<std::string> _transparent;
  std::vector<std::string> _errors;
};

}  // namespace ek
