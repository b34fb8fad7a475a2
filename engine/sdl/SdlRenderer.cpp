#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/SpriteLibrary.h"

namespace ek::sdl {

namespace {

// Clamping comes first so the cast can't wrap: 1.2 gives 255, 0.5 gives 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The modulation stays on the texture until it is set again, so each draw of a shared texture has
// to set its own.
void Tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t, Byte(c.a));
}

// `text` broken into lines no wider than `width` pixels in `font`: at spaces (a word wider than
// a line keeps a line of its own) and at the text's own newlines. The fill and its outline are
// then drawn from the same lines: left to wrap by themselves, the wider outline font would break
// a nearly full line at another word and leave a ghost of it.
std::string BreakLines(TTF_Font* font, const std::string& text, int width) {
  const auto fits = [&](const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w <= width;
  };
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t newline = text.find('\n', start);
    const std::string paragraph = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
    std::string line;
    std::size_t at = 0;
    while (true) {
      const std::size_t space = paragraph.find(' ', at);
      const std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
      const std::string longer = line.empty() ? word : line + " " + word;
      // The check for an empty line lets a word that is too wide stand alone; without it an empty
      // line would be written before that word.
      if (!line.empty() && !fits(longer)) {
        out += line + "\n";
        line = word;
      } else {
        // Two spaces in a row yield an empty word, which is joined with its own space, so the gap
        // survives inside a line. Spaces at a line's start or at a break are lost.
        line = longer;
      }
      if (space == std::string::npos) break;
      at = space + 1;
    }
    // The last line of a paragraph is written even when empty, so "a\n\nb" keeps its blank line.
    out += line;
    if (newline == std::string::npos) return out;
    out += "\n";
    start = newline + 1;
  }
}

// A copy of a 32-bit surface mirrored left to right.
SDL_Surface* Mirrored(SDL_Surface* s) {
  // The input is only read and stays the caller's to free; the result belongs to the caller as
  // well.
  SDL_Surface* m = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, s->format->format);
  if (!m) return nullptr;
  for (int y = 0; y < s->h; ++y) {
    // Rows are found through pitch, in bytes, because a surface's rows may be padded beyond w * 4.
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(m->pixels) + y * m->pitch);
    for (int x = 0; x < s->w; ++x) dst[s->w - 1 - x] = src[x];
  }
  return m;
}

// Makes every pixel of colour `rgb` (0xrrggbb) of an ARGB surface transparent.
void ClearColour(SDL_Surface* s, Uint32 rgb) {
  // The old alpha is ignored in the comparison, and a match is zeroed whole, colour included.
  // `rgb` must have a zero top byte or nothing matches.
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & 0x00ffffffu) == rgb) row[x] = 0;
  }
}

// A copy with every pixel white, keeping its alpha: the hit-flash silhouette.
SDL_Surface* Silhouette(SDL_Surface* s) {
  SDL_Surface* w = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, s->format->format);
  if (!w) return nullptr;
  const Uint32 amask = s->format->Amask;
  const Uint32 white = (s->format->Rmask | s->format->Gmask | s->format->Bmask);
  for (int y = 0; y < s->h; ++y) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(w->pixels) + y * w->pitch);
    // Partial alpha is kept, so soft edges stay soft: in ARGB 0x80402010 becomes 0x80ffffff. Fully
    // clear pixels become 0.
    for (int x = 0; x < s->w; ++x) dst[x] = (src[x] & amask) ? (src[x] & amask) | white : 0;
  }
  return w;
}

// A white disc (or ring) with a soft edge, drawn once and tinted per use.
SDL_Surface* Circle(int size, float ringWidth) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      // Distance is measured from the pixel's centre, which keeps the disc symmetric for even and
      // odd sizes.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      float a = std::clamp(r - d, 0.0f, 1.0f);  // the outer edge, one pixel soft
      // The inner edge is softened the same way. With size 128 and a ring of 6, r is 64 and the
      // band fades in from d = 58 to d = 59.
      if (ringWidth > 0) a *= std::clamp(d - (r - ringWidth), 0.0f, 1.0f);
      // The colour is white even where alpha is 0, so smooth scaling doesn't pull dark pixels into
      // the edge.
      row[x] = (static_cast<Uint32>(a * 255.0f) << 24) | 0x00ffffffu;
    }
  }
  return s;
}

// The source column of each column of a picture `dw` wide sampled from `src` (nearest pixel).
std::vector<int> SourceColumns(SDL_Surface* s, SDL_Rect src, int dw, bool mirrored) {
  std::vector<int> column(static_cast<std::size_t>(dw));
  for (int x = 0; x < dw; ++x) {
    const int fx = mirrored ? dw - 1 - x : x;
    column[static_cast<std::size_t>(x)] = std::clamp(src.x + fx * src.w / dw, 0, s->w - 1);
  }
  return column;
}

// Samples `src` of a 32-bit surface into a new surface of dw x dh (nearest pixel), mirrored,
// upside down and whitened as `look` asks; `opaque` tells whether every pixel is solid. The
// source column of each column is found once, and a row that samples the same source row as
// the one above is a copy of it (a picture scaled up repeats its rows).
SDL_Surface* Resample(SDL_Surface* s, SDL_Rect src, int dw, int dh, int look, bool* opaque) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, s->format->format);
  if (!out) return nullptr;
  const Uint32 amask = s->format->Amask;
  const Uint32 white = s->format->Rmask | s->format->Gmask | s->format->Bmask;
  const std::vector<int> column = SourceColumns(s, src, dw, look & 1);
  bool solid = true;
  int lastRow = -1;
  for (int y = 0; y < dh; ++y) {
    const int fy = (look & 2) ? dh - 1 - y : y;
    const int sy = std::clamp(src.y + fy * src.h / dh, 0, s->h - 1);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    if (sy == lastRow) {
      std::memcpy(dst, reinterpret_cast<const Uint8*>(dst) - out->pitch, static_cast<std::size_t>(dw) * 4);
      continue;
    }
    lastRow = sy;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + sy * s->pitch);
    for (int x = 0; x < dw; ++x) {
      Uint32 p = row[column[static_cast<std::size_t>(x)]];
      if (look & 4) p = (p & amask) ? (p & amask) | white : 0;
      solid = solid && (p & amask) == amask;
      dst[x] = p;
    }
  }
  *opaque = solid;
  return out;
}

// Multiplies the colour of every pixel of a row of a 32-bit surface (or of the whole surface) by
// `tint` (0xRRGGBB), as a texture's colour modulation does.
void BakeTintRow(Uint32* row, int width, const SDL_PixelFormat* f, std::uint32_t tint) {
  const Uint32 r = (tint >> 16) & 0xFF, g = (tint >> 8) & 0xFF, b = tint & 0xFF;
  for (int x = 0; x < width; ++x) {
    Uint8 pr, pg, pb, pa;
    SDL_GetRGBA(row[x], f, &pr, &pg, &pb, &pa);
    row[x] = SDL_MapRGBA(f, static_cast<Uint8>(pr * r / 255), static_cast<Uint8>(pg * g / 255),
                         static_cast<Uint8>(pb * b / 255), pa);
  }
}

void BakeTint(SDL_Surface* s, std::uint32_t tint) {
  for (int y = 0; y < s->h; ++y)
    BakeTintRow(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch), s->w, s->format, tint);
}

// The smallest rectangle holding every visible pixel of a 32-bit surface (w = 0 when none).
SDL_Rect VisibleBounds(SDL_Surface* s) {
  const Uint32 amask = s->format->Amask;
  // The bounds start inside out, so the first visible pixel sets all four, and x1 still at -1
  // means none was found. Visible columns 3 to 7 give x = 3, w = 5.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] & amask) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A copy of part of a 32-bit surface.
SDL_Surface* Cropped(SDL_Surface* s, SDL_Rect r) {
  // `r` has to lie inside the surface, as the result of VisibleBounds does; nothing is clipped
  // here.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, s->format->format);
  if (!out) return nullptr;
  for (int y = 0; y < r.h; ++y)
    std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch,
                static_cast<const Uint8*>(s->pixels) + (r.y + y) * s->pitch + r.x * 4, static_cast<std::size_t>(r.w) * 4);
  return out;
}

}  // namespace

// The game's own font wins over the system's. The error_code overloads turn a failed lookup into
// "not there" instead of an exception, and an empty result makes Font draw no texts.
std::string FindFont(const std::string& dataDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path own = fs::path(dataDir) / "fonts" / "DejaVuSans.ttf";
  if (fs::exists(own, ec)) return own.string();
  const fs::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (fs::exists(system, ec)) return system.string();
  return {};
}

// The SDL_Renderer is borrowed and never destroyed here. On a software renderer _resample is
// switched on, which sends unrotated sprites and shapes through DrawSized.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath)
    : _renderer(renderer), _fontPath(std::move(fontPath)) {
  if (!TTF_WasInit()) TTF_Init();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  _resample = _software;
  MakeShapes();
}

// Must run before the SDL_Renderer is destroyed and before TTF_Quit, since the textures and fonts
// released here depend on them.
SdlRenderer::~SdlRenderer() {
  for (Textures& t : _images) {
    for (SDL_Texture* tex : {t.plain, t.mirrored, t.white, t.whiteMirrored})
      if (tex) SDL_DestroyTexture(tex);
    if (t.pixels) SDL_FreeSurface(t.pixels);
  }
  for (auto& [key, sized] : _sized)
    if (sized.texture) SDL_DestroyTexture(sized.texture);
  for (auto& [key, t] : _texts) {
    if (t.fill) SDL_DestroyTexture(t.fill);
    if (t.outline) SDL_DestroyTexture(t.outline);
  }
  for (auto& [key, font] : _fonts)
    if (font) TTF_CloseFont(font);
  if (_disc) SDL_DestroyTexture(_disc);
  if (_ring) SDL_DestroyTexture(_ring);
}

void SdlRenderer::SetFontPath(std::string path) {
  for (auto& [key, t] : _texts) {
    if (t.fill) SDL_DestroyTexture(t.fill);
    if (t.outline) SDL_DestroyTexture(t.outline);
  }
  _texts.clear();
  for (auto& [key, font] : _fonts)
    if (font) TTF_CloseFont(font);
  _fonts.clear();
  _fontBytes.clear();
  _fontPath = std::move(path);
  _fontReported = false;
}

// Takes ownership of the surface and frees it even when the texture can't be made. Null in gives
// null out, so a call that creates a surface can be passed in directly.
SDL_Texture* SdlRenderer::MakeTexture(SDL_Surface* surface, bool smooth) {
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, surface);
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

// These two are stretched to any size, hence the smooth scaling. They serve when DrawSized is off
// or declines.
void SdlRenderer::MakeShapes() {
  _disc = MakeTexture(Circle(64, 0), true);
  _ring = MakeTexture(Circle(128, 6), true);
}

SdlRenderer::Textures& SdlRenderer::ImageTextures(const DrawList& list, int image) {
  const auto& paths = list.sprites->images();
  if (_images.size() < paths.size()) _images.resize(paths.size());
  Textures& t = _images[static_cast<std::size_t>(image)];
  if (t.pixels || t.failed) return t;
  SDL_Surface* loaded = IMG_Load(paths[static_cast<std::size_t>(image)].c_str());
  SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!s) {
    std::fprintf(stderr, "cannot load image %s: %s\n", paths[static_cast<std::size_t>(image)].c_str(), SDL_GetError());
    t.failed = true;
    return t;
  }
  const auto& keys = list.sprites->transparentColours();
  if (static_cast<std::size_t>(image) < keys.size() && !keys[static_cast<std::size_t>(image)].empty())
    ClearColour(s, static_cast<Uint32>(std::stoul(keys[static_cast<std::size_t>(image)], nullptr, 16)));
  t.w = s->w;
  t.h = s->h;
  t.pixels = s;
  return t;
}

// Each look of a picture is made the first time it is drawn that way: on a software renderer
// pictures are mostly resampled from the pixels instead, and many are never drawn mirrored or
// flashing.
SDL_Texture* SdlRenderer::ImageTexture(Textures& t, bool mirrored, bool white) {
  SDL_Texture*& texture = white ? (mirrored ? t.whiteMirrored : t.white) : (mirrored ? t.mirrored : t.plain);
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << ((white ? 2 : 0) + (mirrored ? 1 : 0)));
  if (texture || !t.pixels || (t.triedLooks & bit)) return texture;  // one that failed is not tried each frame
  t.triedLooks |= bit;
  SDL_Surface* look = white ? Silhouette(t.pixels) : SDL_DuplicateSurface(t.pixels);
  if (look && mirrored) {
    SDL_Surface* flipped = Mirrored(look);
    SDL_FreeSurface(look);
    look = flipped;
  }
  texture = MakeTexture(look, false);  // takes the surface
  return texture;
}

void SdlRenderer::ForgetImages() {
  for (Textures& t : _images) {
    for (SDL_Texture* tex : {t.plain, t.mirrored, t.white, t.whiteMirrored})
      if (tex) SDL_DestroyTexture(tex);
    if (t.pixels) SDL_FreeSurface(t.pixels);
  }
  _images.clear();
  for (auto& [key, sized] : _sized)
    if (sized.texture && key.image >= 0) SDL_DestroyTexture(sized.texture);
  std::erase_if(_sized, [](const auto& entry) { return entry.first.image >= 0; });
}

void SdlRenderer::Draw(const DrawList& list) {
  ++_frame;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, Byte(list.clear.r), Byte(list.clear.g), Byte(list.clear.b), 255);
  SDL_RenderClear(_renderer);
  Pending();
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  // A new library (another scene's sprites) numbers its images afresh.
  if (list.sprites && (list.sprites->images().size() < _imagePaths.size() ||
                       !std::equal(_imagePaths.begin(), _imagePaths.end(), list.sprites->images().begin())))
    ForgetImages();
  if (list.sprites) _imagePaths = list.sprites->images();
  for (const DrawCommand& c : list.commands) {
    switch (c.kind) {
      case DrawKind::Sprite: DrawSprite(list, c); break;
      case DrawKind::Rect: {
        SDL_SetRenderDrawColor(_renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
        const SDL_FRect r{c.x, c.y, c.w, c.h};
        SDL_RenderFillRectF(_renderer, &r);
        Pending();
        break;
      }
      case DrawKind::Disc: DrawShape(c, _disc, 8); break;
      case DrawKind::Ring: DrawShape(c, _ring, 16); break;
      case DrawKind::Text: DrawText(c); break;
      case DrawKind::Line: DrawLine(c); break;
    }
  }
  DropUnused();
}

void SdlRenderer::DrawLine(const DrawCommand& c) {
  SDL_SetRenderDrawColor(_renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
  // The second pixel of its width goes across the line's steeper direction.
  const bool steep = std::abs(c.h) > std::abs(c.w);
  const float dx = steep ? 1.0f : 0.0f, dy = steep ? 0.0f : 1.0f;
  SDL_RenderDrawLineF(_renderer, c.x, c.y, c.x + c.w, c.y + c.h);
  SDL_RenderDrawLineF(_renderer, c.x + dx, c.y + dy, c.x + c.w + dx, c.y + c.h + dy);
  Pending();
}

void SdlRenderer::DrawSprite(const DrawList& list, const DrawCommand& c) {
  if (!list.sprites || c.image < 0 || c.image >= static_cast<int>(list.sprites->images().size())) return;
  Textures& t = ImageTextures(list, c.image);
  if (t.failed) return;
  if (_resample && c.angle == 0) {
    const int look = (c.flipX ? 1 : 0) | (c.flipY ? 2 : 0) | (c.flash ? 4 : 0);
    SizedKey key{c.image, c.sx, c.sy, c.sw, c.sh, static_cast<int>(std::lround(c.w)),
                 static_cast<int>(std::lround(c.h)), look};
    // A solid draw with a colour tint keeps a picture of that colour (a backdrop tinted for
    // depth); a fading one tints as it goes.
    if (c.color.a >= 1 && !(c.color.r >= 1 && c.color.g >= 1 && c.color.b >= 1))
      key.tint = (Uint32{Byte(c.color.r)} << 16) | (Uint32{Byte(c.color.g)} << 8) | Byte(c.color.b);
    if (DrawSized(c, key, &t)) return;
  }
  SDL_Texture* tex = ImageTexture(t, c.flipX, c.flash);
  if (!tex) return;
  // The mirrored texture holds the frame at the mirrored place.
  const SDL_Rect src{c.flipX ? t.w - (c.sx + c.sw) : c.sx, c.sy, c.sw, c.sh};
  const SDL_FRect dst{c.x, c.y, c.w, c.h};
  Tint(tex, c.color);
  if (c.angle == 0 && !c.flipY) {
    SDL_RenderCopyF(_renderer, tex, &src, &dst);
    Pending();
    return;
  }
  const SDL_FPoint center{c.px, c.py};
  SDL_RenderCopyExF(_renderer, tex, &src, &dst, c.angle, &center, c.flipY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  Pending();
}

void SdlRenderer::DrawShape(const DrawCommand& c, SDL_Texture* texture, int look) {
  if (_resample) {
    const SizedKey key{-1, 0, 0, 0, 0, static_cast<int>(std::lround(c.w)), static_cast<int>(std::lround(c.h)), look};
    if (DrawSized(c, key, nullptr)) return;
  }
  if (!texture) return;
  Tint(texture, c.color);
  const SDL_FRect dst{c.x, c.y, c.w, c.h};
  SDL_RenderCopyF(_renderer, texture, nullptr, &dst);
  Pending();
}

TTF_Font* SdlRenderer::Font(int size, bool outline) {
  const auto key = std::make_pair(size, outline);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
  // Every size and outline reads the same file: it is read once and the fonts read it from
  // memory (from the file, each glyph would be a seek and a read).
  if (_fontBytes.empty() && !_fontPath.empty()) {
    std::ifstream in(_fontPath, std::ios::binary | std::ios::ate);
    const std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    _fontBytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!in.seekg(0) || !in.read(_fontBytes.data(), static_cast<std::streamsize>(_fontBytes.size()))) _fontBytes.clear();
  }
  SDL_RWops* bytes = _fontBytes.empty() ? nullptr : SDL_RWFromConstMem(_fontBytes.data(), static_cast<int>(_fontBytes.size()));
  TTF_Font* font = bytes ? TTF_OpenFontRW(bytes, 1, size) : nullptr;  // 1: the font closes the reader
  if (!font) {
    if (!_fontReported) {
      const std::string why = _fontPath.empty()    ? std::string("DejaVuSans.ttf was not found")
                              : _fontBytes.empty() ? "cannot read " + _fontPath
                                                   : "cannot open " + _fontPath + ": " + TTF_GetError();
      std::fprintf(stderr, "texts are not drawn: %s (install fonts-dejavu-core or add data/fonts/DejaVuSans.ttf)\n",
                   why.c_str());
    }
    _fontReported = true;
    return _fonts[key] = nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outline) TTF_SetFontOutline(font, std::max(1, size / 14));
  return _fonts[key] = font;
}

float SdlRenderer::TextDensity() const {
  // A window larger than 1280x720 shows texts rendered at its own resolution, so they stay
  // sharp; the art scales as pixel art.
  float sx = 1, sy = 1;
  SDL_RenderGetScale(_renderer, &sx, &sy);
  // Rounding to quarters keeps a resized window from needing a new font size for each small
  // change: a scale of 1.4 gives 1.5. Windows shrunk below scale 1 still render at 1.
  return std::clamp(std::round(std::min(sx, sy) * 4) / 4, 1.0f, 4.0f);
}

// Finds or renders a text in white; DrawText adds the colour, so a text that changes colour or
// fades needs no new rendering. The pointer goes into _texts and is good until that entry is
// erased.
SdlRenderer::TextTexture* SdlRenderer::RenderText(const DrawCommand& c) {
  const float density = TextDensity();
  const int size = std::max(1, static_cast<int>(std::lround(c.fontSize * density)));
  TTF_Font* font = Font(size, false);
  if (!font) return nullptr;
  int width = 0, height = 0;
  TTF_SizeUTF8(font, c.text.c_str(), &width, &height);
  // Wider than its box, or several lines: wrapped inside the box.
  const bool multiline = c.text.find('\n') != std::string::npos;
  const int box = static_cast<int>(c.w * density);
  // With w = 200 and density 1.5 the box is 300 pixels: a text 340 wide wraps at 300, one of 280
  // stays on a single line. A box under one pixel turns wrapping off.
  const int wrap = (width > box || multiline) && box >= 1 ? box : 0;
  const TextKey key{c.text, size, c.outline, wrap, static_cast<int>(c.align)};
  if (auto it = _texts.find(key); it != _texts.end()) {
    it->second.lastUsed = _frame;
    return &it->second;
  }
  const SDL_Color white{255, 255, 255, 255};
  const std::string lines = wrap > 0 ? BreakLines(font, c.text, wrap) : std::string();
  auto render = [&](TTF_Font* f) -> SDL_Surface* {
    if (wrap <= 0) return TTF_RenderUTF8_Blended(f, c.text.c_str(), white);
    TTF_SetFontWrappedAlign(f, c.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : c.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
    return TTF_RenderUTF8_Blended_Wrapped(f, lines.c_str(), white, 0);  // 0: only at the newlines
  };
  SDL_Surface* fill = render(font);
  if (!fill) return nullptr;
  TextTexture t;
  t.w = fill->w;
  t.h = fill->h;
  t.density = density;
  if (c.outline) {
    // The outline is optional: if its font or surface fails, the text is still drawn with its fill
    // alone.
    if (TTF_Font* thick = Font(size, true)) {
      t.outlinePx = TTF_GetFontOutline(thick);
      if (SDL_Surface* o = render(thick)) {
        SDL_SetSurfaceColorMod(o, 0, 0, 0);
        t.outline = MakeTexture(o, true);
      }
    }
  }
  t.fill = MakeTexture(fill, true);
  t.lastUsed = _frame;
  return &(_texts[key] = t);
}

void SdlRenderer::DrawText(const DrawCommand& c) {
  TextTexture* t = RenderText(c);
  if (!t || !t->fill) return;
  // Sizes in logical pixels.
  const float d = t->density, w = t->w / d, h = t->h / d, border = t->outlinePx / d;
  // Alignment places the whole texture in the box; lines within a wrapped text were aligned when
  // it was rendered. Vertically the text is always centred.
  float x = c.x;
  if (c.align == TextAlign::Center) x = c.x + (c.w - w) * 0.5f;
  else if (c.align == TextAlign::Right) x = c.x + c.w - w;
  // Snaps to whole pixels at the text's density, so smooth scaling doesn't blur the glyphs: at
  // 1.5, x = 10.4 becomes 16 / 1.5.
  x = std::round(x * d) / d;
  const float y = std::round((c.y + (c.h - h) * 0.5f) * d) / d;
  if (t->outline) {
    SDL_SetTextureColorMod(t->outline, 0, 0, 0);
    SDL_SetTextureAlphaMod(t->outline, Byte(c.color.a * 0.85f));
    int ow = 0, oh = 0;
    SDL_QueryTexture(t->outline, nullptr, nullptr, &ow, &oh);
    // The outlined rendering is larger by `border` on each side, so it starts that much earlier to
    // sit evenly around the fill. It is drawn first, so the fill lies on top.
    const SDL_FRect o{x - border, y - border, ow / d, oh / d};
    SDL_RenderCopyF(_renderer, t->outline, nullptr, &o);
    Pending();
  }
  Tint(t->fill, c.color);
  const SDL_FRect dst{x, y, w, h};
  SDL_RenderCopyF(_renderer, t->fill, nullptr, &dst);
  Pending();
}

// Notes the runs of solid pixels of a picture whose every pixel is solid or clear. A picture
// scaled up repeats each row of its source: a row equal to the one above is kept once, and its
// runs are the row above's.
void SdlRenderer::FindRuns(SDL_Surface* s, Sized& sized) {
  const Uint32 amask = s->format->Amask;
  const std::size_t rowBytes = static_cast<std::size_t>(s->w) * 4;
  std::vector<Sized::Run> runs;
  std::vector<int> rowOf(static_cast<std::size_t>(s->h));
  std::vector<std::uint32_t> pixels;
  int kept = 0;
  std::size_t rowRuns = 0;  // where the runs of the last row kept begin
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    if (y > 0 && std::memcmp(row, reinterpret_cast<const Uint8*>(row) - s->pitch, rowBytes) == 0) {
      rowOf[static_cast<std::size_t>(y)] = kept - 1;
      const std::size_t first = runs.size() - rowRuns, count = rowRuns;
      for (std::size_t i = 0; i < count; ++i) runs.push_back({y, runs[first + i].x, runs[first + i].length});
      continue;
    }
    const std::size_t before = runs.size();
    for (int x = 0; x < s->w;) {
      const Uint32 a = row[x] & amask;
      if (a != 0 && a != amask) return;  // soft edges: blended by SDL
      if (!a) {
        ++x;
        continue;
      }
      int end = x;
      while (end < s->w && (row[end] & amask) == amask) ++end;
      if (end < s->w && (row[end] & amask) != 0) return;
      runs.push_back({y, x, end - x});
      x = end;
    }
    rowRuns = runs.size() - before;
    pixels.insert(pixels.end(), row, row + s->w);
    rowOf[static_cast<std::size_t>(y)] = kept++;
  }
  sized.pixels = std::move(pixels);
  sized.pixels.shrink_to_fit();
  sized.rowOf = std::move(rowOf);
  sized.runs = std::move(runs);
}

const std::uint32_t* SdlRenderer::Sized::Row(int y) const {
  return &pixels[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(y)]) * trim.w];
}

// A surface holding a copy of the picture's pixels.
SDL_Surface* SdlRenderer::SurfaceOf(const Sized& sized) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, sized.trim.w, sized.trim.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < s->h; ++y)
    std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, sized.Row(y), static_cast<std::size_t>(sized.trim.w) * 4);
  return s;
}

void SdlRenderer::CopyRuns(const Sized& sized, int x, int y) {
  if (_sdlPending) {
    SDL_RenderFlush(_renderer);  // what SDL was asked to draw first lies below
    _sdlPending = false;
  }
  SDL_Surface* t = _direct;
  auto* base = static_cast<Uint8*>(t->pixels);
  for (const Sized::Run& run : sized.runs) {
    const int ty = y + run.y;
    if (ty < 0 || ty >= t->h) continue;
    int x0 = x + run.x, x1 = x0 + run.length;
    const int skip = x0 < 0 ? -x0 : 0;
    x0 += skip;
    x1 = std::min(x1, t->w);
    if (x1 <= x0) continue;
    std::memcpy(base + ty * t->pitch + x0 * 4, sized.Row(run.y) + run.x + skip, static_cast<std::size_t>(x1 - x0) * 4);
  }
}

// A picture to be copied by runs, resampled from its atlas image straight into what it keeps:
// its visible part's distinct rows and their runs; nothing of the drawn size is made (a backdrop
// is the whole screen). False, leaving `sized` as it was, when a pixel is neither solid nor
// clear: such a picture is blended by SDL from a surface.
bool SdlRenderer::ResampleByRuns(SDL_Surface* s, const SizedKey& key, Sized& sized) const {
  const SDL_Rect src{key.sx, key.sy, key.sw, key.sh};
  const int dw = key.dw, dh = key.dh;
  const std::size_t width = static_cast<std::size_t>(dw);
  const Uint32 amask = s->format->Amask;
  const Uint32 white = s->format->Rmask | s->format->Gmask | s->format->Bmask;
  const std::vector<int> column = SourceColumns(s, src, dw, key.look & 1);
  std::vector<Uint32> rows, line(width);  // the distinct rows, whole width
  std::vector<int> rowOf(static_cast<std::size_t>(dh));
  bool solid = true;
  int lastSource = -1, kept = 0;
  for (int y = 0; y < dh; ++y) {
    const int fy = (key.look & 2) ? dh - 1 - y : y;
    const int sy = std::clamp(src.y + fy * src.h / dh, 0, s->h - 1);
    if (sy != lastSource) {
      lastSource = sy;
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + sy * s->pitch);
      for (std::size_t x = 0; x < width; ++x) {
        Uint32 p = row[column[x]];
        if (key.look & 4) p = (p & amask) ? (p & amask) | white : 0;
        const Uint32 a = p & amask;
        if (a != 0 && a != amask) return false;  // soft edges
        solid = solid && a == amask;
        line[x] = p;
      }
      if (key.tint != 0xFFFFFF) BakeTintRow(line.data(), dw, s->format, key.tint);
      if (kept == 0 || std::memcmp(line.data(), &rows[(static_cast<std::size_t>(kept) - 1) * width], width * 4) != 0) {
        rows.insert(rows.end(), line.begin(), line.end());
        ++kept;
      }
    }
    rowOf[static_cast<std::size_t>(y)] = kept - 1;
  }

  // Only the visible part is kept: characters stand in wide, mostly empty frames.
  int x0 = dw, x1 = -1, y0 = dh, y1 = -1;
  std::vector<char> rowShows(static_cast<std::size_t>(kept), solid ? 1 : 0);
  if (!solid)
    for (int k = 0; k < kept; ++k)
      for (int x = 0; x < dw; ++x)
        if (rows[static_cast<std::size_t>(k) * width + static_cast<std::size_t>(x)] & amask)
          x0 = std::min(x0, x), x1 = std::max(x1, x), rowShows[static_cast<std::size_t>(k)] = 1;
  if (solid) x0 = 0, x1 = dw - 1;
  for (int y = 0; y < dh; ++y)
    if (rowShows[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(y)])]) y0 = std::min(y0, y), y1 = std::max(y1, y);
  sized = Sized{};
  sized.opaque = solid;
  if (y1 < 0) {
    sized.empty = true;
    return true;
  }
  sized.trim = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  const int k0 = rowOf[static_cast<std::size_t>(y0)], k1 = rowOf[static_cast<std::size_t>(y1)];
  const std::size_t trimmed = static_cast<std::size_t>(sized.trim.w);
  sized.pixels.reserve(static_cast<std::size_t>(k1 - k0 + 1) * trimmed);
  std::vector<std::vector<Sized::Run>> runsOf(static_cast<std::size_t>(k1 - k0 + 1));
  for (int k = k0; k <= k1; ++k) {
    const Uint32* row = &rows[static_cast<std::size_t>(k) * width + static_cast<std::size_t>(x0)];
    sized.pixels.insert(sized.pixels.end(), row, row + trimmed);
    for (int x = 0; x < sized.trim.w;) {
      if (!(row[x] & amask)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < sized.trim.w && (row[end] & amask)) ++end;
      runsOf[static_cast<std::size_t>(k - k0)].push_back({0, x, end - x});
      x = end;
    }
  }
  sized.rowOf.resize(static_cast<std::size_t>(sized.trim.h));
  for (int y = y0; y <= y1; ++y) {
    const int k = rowOf[static_cast<std::size_t>(y)] - k0;
    sized.rowOf[static_cast<std::size_t>(y - y0)] = k;
    for (const Sized::Run& r : runsOf[static_cast<std::size_t>(k)]) sized.runs.push_back({y - y0, r.x, r.length});
  }
  return true;
}

SdlRenderer::Sized* SdlRenderer::SizedTexture(const SizedKey& key, Textures* source) {
  if (auto it = _sized.find(key); it != _sized.end()) return &it->second;
  Sized sized;
  if (_direct && !(key.look & 24) && source && source->pixels && ResampleByRuns(source->pixels, key, sized))
    return &(_sized[key] = std::move(sized));
  SDL_Surface* surface = nullptr;
  if (key.look & 8) surface = Circle(std::max(key.dw, key.dh), 0);
  else if (key.look & 16) surface = Circle(std::max(key.dw, key.dh), std::max(2.0f, key.dw / 20.0f));
  else if (source && source->pixels)
    surface = Resample(source->pixels, {key.sx, key.sy, key.sw, key.sh}, key.dw, key.dh, key.look, &sized.opaque);
  if (surface && key.tint != 0xFFFFFF) BakeTint(surface, key.tint);
  if (surface && !sized.opaque) {
    // Only the visible part is kept: characters stand in wide, mostly empty frames.
    const SDL_Rect visible = VisibleBounds(surface);
    if (visible.w == 0) {
      SDL_FreeSurface(surface);
      surface = nullptr;
      sized.empty = true;
    } else if (visible.w < surface->w || visible.h < surface->h) {
      SDL_Surface* cropped = Cropped(surface, visible);
      SDL_FreeSurface(surface);
      surface = cropped;
      sized.trim = {visible.x, visible.y, visible.w, visible.h};
    }
  }
  if (surface && sized.trim.w == 0) sized.trim = {0, 0, surface->w, surface->h};
  if (surface) FindRuns(surface, sized);
  if (_direct && !sized.pixels.empty()) {
    // Copied by runs from its own pixels: a texture is made only if it is ever drawn fading.
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  sized.texture = MakeTexture(surface, false);
  return &(_sized[key] = sized);
}

// Returns true when the command is dealt with, even if nothing was visible, and false when the
// caller must draw it the ordinary way.
bool SdlRenderer::DrawSized(const DrawCommand& c, const SizedKey& key, Textures* source) {
  // Huge or empty pictures are drawn the ordinary way.
  if (key.dw <= 0 || key.dh <= 0 || key.dw > 2048 || key.dh > 2048) return false;
  // 24 is 8 | 16: discs and rings are computed, so they need neither a source image nor a source
  // rectangle.
  if (!(key.look & 24) && (!source || key.sw <= 0 || key.sh <= 0)) return false;
  Sized* sized = SizedTexture(key, source);
  sized->lastUsed = _frame;
  if (sized->empty) return true;  // nothing visible to draw
  if (!sized->texture && sized->pixels.empty()) return false;
  // The trim offset puts a cropped picture back where it stood in its frame: c.x = 10.6 with
  // trim.x = 12 lands at 11 + 12 = 23.
  const int x = static_cast<int>(std::lround(c.x)) + sized->trim.x, y = static_cast<int>(std::lround(c.y)) + sized->trim.y;
  // A baked tint counts as untinted, because its colour is already in the pixels and DrawSprite
  // bakes only solid draws.
  const bool untinted = key.tint != 0xFFFFFF || (c.color.r >= 1 && c.color.g >= 1 && c.color.b >= 1 && c.color.a >= 1);
  if (_direct && untinted && !sized->pixels.empty()) {
    CopyRuns(*sized, x, y);
    return true;
  }
  if (!sized->texture) sized->texture = MakeTexture(SurfaceOf(*sized), false);
  if (!sized->texture) return false;
  Tint(sized->texture, key.tint != 0xFFFFFF ? Color{1, 1, 1, c.color.a} : c.color);  // a baked tint is in the pixels
  // A solid picture drawn solid is a plain copy.
  SDL_SetTextureBlendMode(sized->texture, sized->opaque && c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_Rect dst{x, y, sized->trim.w, sized->trim.h};
  SDL_RenderCopy(_renderer, sized->texture, nullptr, &dst);
  Pending();
  return true;
}

// Limits are in frames: at 60 per second a picture goes after about five seconds without use, a
// text after two. Running after all commands, it can't invalidate a pointer that a draw still
// holds.
void SdlRenderer::DropUnused() {
  // Pictures and texts that change every frame (a timer, a shrinking bar) must not pile up.
  for (auto it = _sized.begin(); it != _sized.end();) {
    if (_frame - it->second.lastUsed > 300) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      // erase returns the next entry, so the iterator advances only in the other branch.
      it = _sized.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = _texts.begin(); it != _texts.end();) {
    if (_frame - it->second.lastUsed > 120) {
      if (it->second.fill) SDL_DestroyTexture(it->second.fill);
      if (it->second.outline) SDL_DestroyTexture(it->second.outline);
      it = _texts.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ek::sdl
