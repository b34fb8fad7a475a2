#pragma once
// SoftwareFrame: a 1280x720 frame drawn by SDL's software renderer into memory, with no
// window or display: screenshots, tests that look at pixels, and the render benchmark.
//
//   SoftwareFrame frame(engine.dataDir);       // reads the sprite atlases of the data folder
//   frame.Render(*engine.activeScene());
//   frame.Pixel(640, 360);                     // what the centre of the screen shows
//   frame.SavePng("shot.png", &error);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/SpriteLibrary.h"

namespace ek {
class Scene;
}

namespace ek::sdl {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

class SoftwareFrame {
 public:
  explicit SoftwareFrame(const std::string& dataDir, int width = 1280, int height = 720);
  ~SoftwareFrame();
  SoftwareFrame(const SoftwareFrame&) = delete;
  SoftwareFrame& operator=(const SoftwareFrame&) = delete;

  // False when SDL could not make the surface or renderer; error() says why.
  bool ok() const;
  const std::string& error() const { return _error; }

  // Builds the scene's draw list and draws it.
  void Render(const Scene& scene);
  // Draws a list made elsewhere.
  void Draw(const DrawList& list);

  // On by default: see SdlRenderer::SetResampling.
  void SetResampling(bool on);
  // The font file of the texts (by default the one FindFont finds).
  void SetFontPath(const std::string& path);

  Rgba Pixel(int x, int y) const;  // logical pixels, top-left origin; transparent outside
  bool SavePng(const std::string& path, std::string* error) const;

  SpriteLibrary& sprites() { return _sprites; }
  FrameBuilder& builder() { return _builder; }
  const DrawList& lastList() const { return _list; }

 private:
  friend bool SaveWorldPicture(SoftwareFrame&, const Scene&, Vec2, float, int, int,
                               const std::function<void(const ScreenView&, DrawList&)>&, const std::string&,
                               std::string*);
  struct Impl;
  std::unique_ptr<Impl> _impl;
  SpriteLibrary _sprites;
  FrameBuilder _builder{_sprites};
  DrawList _list;
  std::string _error;
};

// A picture of the level larger than the screen (the level preview): `width` x `height`
// pixels at `pixelsPerUnit`, its top-left corner at world point `topLeft`. Drawn one screen
// at a time through `frame`'s builder with the level alone (no canvases, no notice, no
// repeating backdrops); `addOver(view, list)` may add outlines to each screen's list.
bool SaveWorldPicture(SoftwareFrame& frame, const Scene& scene, Vec2 topLeft, float pixelsPerUnit, int width,
                      int height, const std::function<void(const ScreenView&, DrawList&)>& addOver,
                      const std::string& pngPath, std::string* error);

}  // namespace ek::sdl
