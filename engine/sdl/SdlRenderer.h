#pragma once
// SdlRenderer: draws draw lists through an SDL_Renderer (a window's, or a software one on a
// surface). An atlas image's pixels are read once; it gets up to four textures, each made the
// first time it is drawn that way: as drawn, mirrored, and both as a white silhouette (the blink
// materials), so facing and flashing cost no per-frame work.
// Texts are rendered with SDL2_ttf (DejaVu Sans) and kept while they stay on screen.
// On a software renderer, scaling while blending is what costs: there each frame is resampled
// once to the exact size it is drawn at (mirrored, flashed as asked, trimmed to its visible
// part) and then copied 1:1; untinted pixel art goes into the surface by runs of solid pixels.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace ek::sdl {

// The font the game's texts use: data/fonts/DejaVuSans.ttf when the data folder carries one,
// else the system's DejaVu Sans (Debian: fonts-dejavu-core). Empty when neither exists.
std::string FindFont(const std::string& dataDir);

class SdlRenderer : public RenderBackend {
 public:
  SdlRenderer(SDL_Renderer* renderer, std::string fontPath);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Draw(const DrawList& list) override;
  // Whether pictures are resampled to their drawn size (on by default on software renderers,
  // where it only can be; off draws every picture by scaling it).
  void SetResampling(bool on) { _resample = on && _software; }
  // Another font file for the texts; a missing one is reported once and texts are not drawn.
  void SetFontPath(std::string path);
  // Drops every picture made from the library's images: they are read again when next drawn
  // (the sprite sheets changed on disk).
  void ForgetImages();
  // The surface a software renderer draws into, 1280x720: solid pixel art is then copied
  // into it directly, the fastest way there is.
  void SetDirectTarget(SDL_Surface* surface) { _direct = _software ? surface : nullptr; }

 private:
  struct Textures {
    SDL_Texture* plain = nullptr;
    SDL_Texture* mirrored = nullptr;
    SDL_Texture* white = nullptr;
    SDL_Texture* whiteMirrored = nullptr;
    SDL_Surface* pixels = nullptr;  // as loaded: the looks are made from it, and resampled from it
    int w = 0, h = 0;
    bool failed = false;
    std::uint8_t triedLooks = 0;  // a bit for each texture made (or tried) from the pixels
  };
  // A picture made at its drawn size (software renderers only).
  struct SizedKey {
    int image, sx, sy, sw, sh, dw, dh, look;  // look: 1 mirrored, 2 upside down, 4 white, 8 disc, 16 ring
    // A colour tint baked into the picture (0xRRGGBB; white: none). Only solid draws bake one:
    // a backdrop tinted for depth is then copied by runs like any untinted picture.
    std::uint32_t tint = 0xFFFFFF;
    auto operator<=>(const SizedKey&) const = default;
  };
  struct Sized {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    bool empty = false;         // not one visible pixel
    struct { int x, y, w, h; } trim{0, 0, 0, 0};  // the visible part, within the drawn size
    long lastUsed = 0;
    // Pixel art whose pixels are all solid or clear is copied by runs of solid pixels
    // straight into the target surface, when there is one.
    struct Run { int y, x, length; };
    std::vector<Run> runs;
    std::vector<std::uint32_t> pixels;  // the visible part's distinct rows (kept with runs only)
    std::vector<int> rowOf;             // for each row of the visible part, its row in `pixels`
    const std::uint32_t* Row(int y) const;
  };
  struct TextTexture {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    int w = 0, h = 0, outlinePx = 0;  // pixels of the texture
    float density = 1;                // texture pixels per logical pixel
    long lastUsed = 0;
  };
  using TextKey = std::tuple<std::string, int, bool, int, int>;  // text, size, outline, wrap, align

  Textures& ImageTextures(const DrawList& list, int image);
  SDL_Texture* ImageTexture(Textures& t, bool mirrored, bool white);
  void DrawSprite(const DrawList& list, const DrawCommand& c);
  void DrawShape(const DrawCommand& c, SDL_Texture* texture, int look);
  Sized* SizedTexture(const SizedKey& key, Textures* source);
  bool ResampleByRuns(SDL_Surface* s, const SizedKey& key, Sized& sized) const;
  bool DrawSized(const DrawCommand& c, const SizedKey& key, Textures* source);
  void DropUnused();
  void FindRuns(SDL_Surface* surface, Sized& sized);
  void CopyRuns(const Sized& sized, int x, int y);
  SDL_Surface* SurfaceOf(const Sized& sized) const;
  void Pending() { _sdlPending = true; }
  void DrawText(const DrawCommand& c);
  void DrawLine(const DrawCommand& c);
  TextTexture* RenderText(const DrawCommand& c);
  float TextDensity() const;
  TTF_Font* Font(int size, bool outline);
  SDL_Texture* MakeTexture(SDL_Surface* surface, bool smooth);
  void MakeShapes();

  SDL_Renderer* _renderer;
  std::string _fontPath;
  bool _fontReported = false;
  std::vector<Textures> _images;
  std::vector<std::string> _imagePaths;  // what _images were made from, to notice a new library
  SDL_Texture* _disc = nullptr;
  SDL_Texture* _ring = nullptr;
  std::map<std::pair<int, bool>, TTF_Font*> _fonts;
  std::vector<char> _fontBytes;  // the font file, read by every font above (they go first)
  std::map<TextKey, TextTexture> _texts;
  std::map<SizedKey, Sized> _sized;
  bool _software = false;
  bool _resample = false;
  SDL_Surface* _direct = nullptr;
  bool _sdlPending = false;  // SDL holds draws not yet done on the surface
  long _frame = 0;
};

}  // namespace ek::sdl
