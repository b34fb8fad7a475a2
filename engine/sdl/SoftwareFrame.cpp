/*
 * Draws scenes into an SDL surface in memory and hands the result back as single pixels or PNG
 * files. A scene becomes a draw list in the frame builder, the SdlRenderer draws that list through
 * a software renderer, and the readers then look at the surface's own memory. Pictures larger than
 * a screen are put together from several such frames, one after another, on the same surface.
 */
#include "engine/sdl/SoftwareFrame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/sdl/SdlRenderer.h"

namespace ek::sdl {

// Teardown runs against the order of creation: the software renderer draws into the surface, so
// the surface is freed last.
struct SoftwareFrame::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> draw;
  ~Impl() {
    draw.reset();  // textures go before their renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

SoftwareFrame::SoftwareFrame(const std::string& dataDir, int width, int height) : _impl(std::make_unique<Impl>()) {
  IMG_Init(IMG_INIT_PNG);
  _sprites.LoadFolder((std::filesystem::path(dataDir) / "sprites").string());
  _impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (_impl->surface) _impl->renderer = SDL_CreateSoftwareRenderer(_impl->surface);
  // A failed surface leaves the renderer null too, so this one test covers both failures. `draw`
  // then stays null, which is what ok() reports.
  if (!_impl->renderer) {
    _error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  SDL_RenderSetLogicalSize(_impl->renderer, 1280, 720);
  _impl->draw = std::make_unique<SdlRenderer>(_impl->renderer, FindFont(dataDir));
  // At the logical size the surface can take pixel art directly.
  if (width == 1280 && height == 720) _impl->draw->SetDirectTarget(_impl->surface);
}

SoftwareFrame::~SoftwareFrame() = default;

bool SoftwareFrame::ok() const { return _impl->draw != nullptr; }

void SoftwareFrame::Render(const Scene& scene) {
  _builder.Build(scene, _list);
  Draw(_list);
}

void SoftwareFrame::Draw(const DrawList& list) {
  if (!ok()) return;
  _impl->draw->Draw(list);
  // SDL may queue draw calls; flushing puts them on the surface before Pixel or SavePng reads its
  // memory.
  SDL_RenderFlush(_impl->renderer);
}

void SoftwareFrame::SetResampling(bool on) {
  if (!_impl->draw) return;
  _impl->draw->SetResampling(on);
}

void SoftwareFrame::SetFontPath(const std::string& path) {
  if (_impl->draw) _impl->draw->SetFontPath(path);
}

Rgba SoftwareFrame::Pixel(int x, int y) const {
  SDL_Surface* s = _impl->surface;
  // Negatives must be refused before scaling: on a surface 640 wide, x = -1 gives -640 / 1280,
  // which truncates to 0 and would pass as a real column.
  if (!s || x < 0 || y < 0) return {};
  // Logical pixels to surface pixels (the same when the frame is 1280x720).
  const int px = x * s->w / 1280, py = y * s->h / 720;
  if (px >= s->w || py >= s->h) return {};
  // The pitch counts bytes per row, padding included, so the offset is added to a byte pointer;
  // ARGB8888 takes 4 bytes a pixel.
  const Uint32 v = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + py * s->pitch + px * 4);
  Rgba out;
  SDL_GetRGBA(v, s->format, &out.r, &out.g, &out.b, &out.a);
  return out;
}

bool SoftwareFrame::SavePng(const std::string& path, std::string* error) const {
  if (!ok()) {
    if (error) *error = _error;
    return false;
  }
  if (IMG_SavePNG(_impl->surface, path.c_str()) != 0) {
    if (error) *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

bool SaveWorldPicture(SoftwareFrame& frame, const Scene& scene, Vec2 topLeft, float pixelsPerUnit, int width,
                      int height, const std::function<void(const ScreenView&, DrawList&)>& addOver,
                      const std::string& pngPath, std::string* error) {
  if (!frame.ok()) {
    if (error) *error = frame.error();
    return false;
  }
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) {
    if (error) *error = std::string("cannot make a picture of ") + std::to_string(width) + "x" +
                        std::to_string(height) + ": " + SDL_GetError();
    return false;
  }
  FrameBuilder& builder = frame.builder();
  // The builder belongs to the frame, so its setting is put back after the last screen.
  const bool wasWhole = builder.wholeFrame;
  builder.wholeFrame = false;
  DrawList list;
  SDL_SetSurfaceBlendMode(frame._impl->surface, SDL_BLENDMODE_NONE);  // copied as it is
  constexpr int kW = static_cast<int>(kLogicalWidth), kH = static_cast<int>(kLogicalHeight);
  // With 1280x720 screens, a 2000x1000 picture takes four: left 0 and 1280, top 0 and 720. The
  // blit clips what hangs over the right and bottom edges.
  for (int top = 0; top < height; top += kH) {
    for (int left = 0; left < width; left += kW) {
      // The screen whose top-left corner shows the picture's pixel (left, top).
      ScreenView view;
      view.pixelsPerUnit = pixelsPerUnit;
      // World y grows upward while picture rows go down, hence the minus. With topLeft (0, 10),
      // 100 pixels per unit, left 1280 and top 0, the centre is (19.2, 6.4).
      view.cameraCenter = {topLeft.x + (static_cast<float>(left) + kLogicalWidth * 0.5f) / pixelsPerUnit,
                           topLeft.y - (static_cast<float>(top) + kLogicalHeight * 0.5f) / pixelsPerUnit};
      builder.fixedView = view;
      builder.Build(scene, list);
      if (addOver) addOver(view, list);
      frame.Draw(list);
      SDL_Rect dst{left, top, kW, kH};
      SDL_BlitSurface(frame._impl->surface, nullptr, picture, &dst);
    }
  }
  builder.fixedView.reset();
  builder.wholeFrame = wasWhole;
  const bool saved = IMG_SavePNG(picture, pngPath.c_str()) == 0;
  if (!saved && error) *error = "cannot write " + pngPath + ": " + IMG_GetError();
  SDL_FreeSurface(picture);
  return saved;
}

}  // namespace ek::sdl
