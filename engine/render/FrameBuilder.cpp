/*
 * Turns a scene into draw commands, appended in the order they must be painted. Build picks the
 * view, sorts and adds the world's items, then adds the widgets and last the overlay hook. The
 * helpers write through _out and place things with _view, both set by Build, so they work only
 * while it runs. World items are culled against the logical screen before a command is made, while
 * pictures for widgets go through a shared path that handles plain panels, partial fills and
 * nine-sliced frames.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileMap.h"
#include "engine/render/TileMapDraw.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"

namespace ek {

namespace {

// Alpha is multiplied too, so a tint with alpha 0.7 also makes the result more see-through.
Color Tinted(Color c, Color by) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a}; }
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Facing left is a half turn about the vertical axis: the sprite shows its mirror image.
bool FacesLeft(const Transform& t) { return std::cos(t.eulerAngles().y * kDegToRad) < 0; }

// One thing of the world to draw, with what orders it.
struct WorldItem {
  int order;
  float z;
  std::uint64_t id;
  // Position in the gathering order, unique within a frame; it separates components that share one
  // object.
  int seq;
  const Component* what;
};

// std::sort doesn't keep equal items in place, so the comparison must never end in a tie: without
// id and seq, overlapping sprites of equal order and depth could swap places from frame to frame.
bool DrawsBefore(const WorldItem& a, const WorldItem& b) {
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // farther first
  if (a.id != b.id) return a.id < b.id;
  return a.seq < b.seq;
}

DrawCommand SpriteCommand(const SpriteFrame& f, int sx, int sy, int sw, int sh, ScreenRect dst, Color color) {
  DrawCommand c;
  c.kind = DrawKind::Sprite;
  c.image = f.image;
  c.sx = sx, c.sy = sy, c.sw = sw, c.sh = sh;
  c.x = dst.x, c.y = dst.y, c.w = dst.w, c.h = dst.h;
  c.color = color;
  return c;
}

// Whether the object sits inside one of the on-screen controls (an icon on a button too).
bool InOnScreenControl(const Widget& widget) {
  // The walk starts at the widget's own object and ends at the nearest canvas. The control test
  // comes first, so a control that sits on the canvas object itself still counts.
  for (const Transform* t = &widget.transform(); t; t = t->parent()) {
    if (IsOnScreenControl(t->gameObject())) return true;
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return false;
}

// Reads a field by its registered name; a name the registry doesn't know and a value that isn't a
// string both give an empty result.
std::string StringField(const Component& c, std::string_view name) {
  if (auto v = Registry::GetField(c, name))
    if (const std::string* s = v->get<std::string>()) return *s;
  return {};
}

}  // namespace

void FrameBuilder::Build(const Scene& scene, DrawList& out) {
  _out = &out;
  out.Clear();
  out.sprites = &_sprites;
  const Camera* camera = Camera::Main(scene);
  // A fixed view wins over the camera's, but the background colour below still comes from the
  // camera when there is one.
  _view = fixedView ? *fixedView : camera ? camera->view() : ScreenView{};
  out.clear = camera ? camera->backgroundColor : DrawList{}.clear;
  AddWorld(scene);
  if (!wholeFrame) {
    _out = nullptr;
    return;
  }
  AddWidgets(scene);
  if (overlay) overlay(out);
  _out = nullptr;
}

// Touching an edge counts as outside: a box at x = -64 that is 64 wide ends at 0 and is left out.
bool FrameBuilder::OnScreen(float x, float y, float w, float h) const {
  return x < kLogicalWidth && y < kLogicalHeight && x + w > 0 && y + h > 0;
}

void FrameBuilder::AddWorld(const Scene& scene) {
  std::vector<WorldItem> items;
  int seq = 0;
  // The counter runs on through the three loops below, so on one object with equal order a tile
  // map is drawn first, then a sprite, then particles.
  auto add = [&](const Component& c, int order) {
    if (!c.enabled()) return;
    items.push_back({order, c.transform().position().z, c.gameObject().id(), seq++, &c});
  };
  for (const TileMap* m : scene.FindObjectsOfType<TileMap>()) add(*m, m->sortingOrder);
  for (const SpriteRenderer* s : scene.FindObjectsOfType<SpriteRenderer>()) add(*s, s->sortingOrder());
  for (const ParticleSystem* p : scene.FindObjectsOfType<ParticleSystem>())
    if (!p->particles().empty()) add(*p, p->sortingOrder);
  std::sort(items.begin(), items.end(), DrawsBefore);
  for (const WorldItem& item : items) {
    if (auto* s = dynamic_cast<const SpriteRenderer*>(item.what)) AddSprite(*s);
    else if (auto* m = dynamic_cast<const TileMap*>(item.what)) AddTileMap(*m);
    else if (auto* p = dynamic_cast<const ParticleSystem*>(item.what)) AddParticles(*p);
  }
}

void FrameBuilder::AddSprite(const SpriteRenderer& renderer) {
  const SpriteFrame* f = _sprites.Find(renderer.sprite());
  if (!f) return;
  const Transform& t = renderer.transform();
  Vec3 scale = t.lossyScale();
  // Mirrorings cancel in pairs: a sprite that faces left and has flipX set looks unflipped. A
  // negative scale below is one more mirroring, and is made positive so that the width and height
  // stay positive.
  bool flipX = FacesLeft(t) != renderer.flipX();
  bool flipY = false;
  if (scale.x < 0) flipX = !flipX, scale.x = -scale.x;
  if (scale.y < 0) flipY = true, scale.y = -scale.y;
  const float ppu = _view.pixelsPerUnit;
  // Image pixels become world units, then logical pixels: 16 pixels at 16 per unit, scaled by 2
  // and seen at 64 pixels per unit, are 128 wide.
  const float w = f->w / f->pixelsPerUnit * scale.x * ppu;
  const float h = f->h / f->pixelsPerUnit * scale.y * ppu;
  // The pivot is mirrored with the picture, so the same spot of the art stays on the object's
  // position: a pivot of 0.25 in a width of 128 lies 32 from the left, or 96 when flipped.
  const float pivotX = (flipX ? 1 - f->pivot.x : f->pivot.x) * w;
  const float pivotY = (flipY ? 1 - f->pivot.y : f->pivot.y) * h;
  const Vec2 at = _view.WorldToScreen(t.position());
  // Whole logical pixels keep pixel art crisp.
  const float x = std::round(at.x - pivotX), y = std::round(at.y - pivotY);
  const float zAngle = t.eulerAngles().z;
  const float reach = zAngle != 0 ? std::max(w, h) : 0;  // a turned sprite may reach farther
  // A repeating backdrop skips this test, because its copies can cover the screen even when its
  // own rectangle lies outside.
  if (!f->tileX && !OnScreen(x - reach, y - reach, w + 2 * reach, h + 2 * reach)) return;

  DrawCommand c = SpriteCommand(*f, f->x, f->y, f->w, f->h, {x, y, w, h}, renderer.color());
  c.flipX = flipX;
  c.flipY = flipY;
  c.flash = LookOfMaterial(renderer.material()) == MaterialLook::WhiteFlash;
  if (c.flash) c.color = {1, 1, 1, c.color.a};  // a flash is white whatever the tint
  // Screen angles turn clockwise; a mirrored sprite turns the other way.
  c.angle = flipX != flipY ? zAngle : -zAngle;
  c.px = pivotX;
  c.py = pivotY;
  if (!f->tileX) {
    _out->commands.push_back(std::move(c));
    return;
  }
  // The width check also protects the loop below, which advances by w and would hardly move, or
  // not at all, with a tiny one.
  if (w < 1 || !wholeFrame) return;
  // A backdrop repeats to both sides until the screen is covered.
  float first = x - std::ceil(x / w) * w;
  // The first copy starts at or left of the screen's edge, by less than one width: x = 100 and w =
  // 500 start at -400, and x = -700 starts at -200.
  for (float cx = first; cx < kLogicalWidth; cx += w) {
    DrawCommand copy = c;
    copy.x = std::round(cx);
    // The width is taken between rounded edges, so each copy ends exactly where the next begins.
    // With cx = 10.4 and w = 100.5 it runs from 10 to 111, and the next starts at 111.
    copy.w = std::round(cx + w) - copy.x;
    _out->commands.push_back(std::move(copy));
  }
}

void FrameBuilder::AddTileMap(const TileMap& map) { AddTileMapCommands(map, _view, _sprites, _out->commands); }

void FrameBuilder::AddParticles(const ParticleSystem& particles) {
  // Without a sprite name, or with one the library doesn't have, each particle is drawn as a disc.
  const SpriteFrame* f = particles.sprite.empty() ? nullptr : _sprites.Find(particles.sprite.str());
  for (const ParticleSystem::Particle& p : particles.particles()) {
    const float size = particles.SizeAt(p) * _view.pixelsPerUnit;
    const Vec2 at = _view.WorldToScreen(p.pos);
    const Color color = particles.ColorAt(p);
    if (color.a <= 0.004f) continue;
    if (f) {
      // The particle's size is its width; the height follows the frame's proportions, so size 64
      // with a 16 by 8 frame is 32 high.
      const float h = size * static_cast<float>(f->h) / static_cast<float>(f->w);
      if (!OnScreen(at.x - size * 0.5f, at.y - h * 0.5f, size, h)) continue;
      _out->commands.push_back(
          SpriteCommand(*f, f->x, f->y, f->w, f->h, {at.x - size * 0.5f, at.y - h * 0.5f, size, h}, color));
      continue;
    }
    if (!OnScreen(at.x - size * 0.5f, at.y - size * 0.5f, size, size)) continue;
    DrawCommand c;
    c.kind = DrawKind::Disc;
    c.x = at.x - size * 0.5f, c.y = at.y - size * 0.5f, c.w = size, c.h = size;
    c.color = color;
    _out->commands.push_back(std::move(c));
  }
}

void FrameBuilder::AddWidgets(const Scene& scene) {
  for (const Widget* w : WidgetsInDrawOrder(scene)) AddWidget(*w);
}

// The casts below choose the look; a widget that matches none of them adds nothing.
void FrameBuilder::AddWidget(const Widget& widget) {
  const ScreenRect rect = WidgetRect(widget, _view);
  const float alpha = InOnScreenControl(widget) ? std::clamp(touchControlsAlpha, 0.0f, 1.0f) : 1.0f;
  if (alpha <= 0) return;
  // A panel slid off the screen (a menu's other pages wait there) draws nothing: its pictures
  // and texts are not even made. A text may spill out of its box, so it goes only when it
  // lies a box's size beyond the edge; a joystick's knob follows the finger, so it is kept.
  const bool isText = dynamic_cast<const Text*>(&widget) != nullptr;
  // For a text the tested box is three times as wide and high: one 100 wide at x = -150 is tested
  // from -250 to 50 and kept, while at x = -250 it ends at -50 and is dropped.
  if (!dynamic_cast<const Joystick*>(&widget) &&
      !OnScreen(rect.x - (isText ? rect.w : 0), rect.y - (isText ? rect.h : 0), rect.w * (isText ? 3 : 1),
                rect.h * (isText ? 3 : 1)))
    return;
  const Color color = Faded(widget.color(), alpha);
  if (const auto* image = dynamic_cast<const Image*>(&widget)) {
    AddImageOrPanel(image->sprite(), rect, color, image->filled() ? image->fillAmount() : 1);
  } else if (const auto* button = dynamic_cast<const Button*>(&widget)) {
    // Tested before held, so a button disabled during a press shows its disabled look. A sprite
    // made for the state keeps the widget's colour; the normal sprite is darkened instead.
    if (!button->interactable()) {
      const bool own = !button->disabledSprite().empty();
      AddImageOrPanel(own ? button->disabledSprite() : button->sprite(), rect,
                      own ? color : Tinted(color, {0.55f, 0.55f, 0.55f, 0.7f}));
    } else if (button->held) {
      const bool own = !button->pressedSprite().empty();
      AddImageOrPanel(own ? button->pressedSprite() : button->sprite(), rect,
                      own ? color : Tinted(color, {0.7f, 0.7f, 0.7f, 1}));
    } else {
      AddImageOrPanel(button->sprite(), rect, color);
    }
  } else if (const auto* text = dynamic_cast<const Text*>(&widget)) {
    if (text->text().empty()) return;
    // The font grows with the box: size 28 in a box laid out 50 high and shown 100 high becomes
    // 56. A box without height keeps the font size as it is.
    const float scale = widget.rect().size.y > 0 ? rect.h / widget.rect().size.y : 1;
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.x = rect.x, c.y = rect.y, c.w = rect.w, c.h = rect.h;
    c.color = color;
    c.text = text->text();
    c.fontSize = std::max(1, static_cast<int>(std::lround(text->fontSize() * scale)));
    c.align = text->alignment();
    c.outline = text->outline();
    _out->commands.push_back(std::move(c));
  } else if (const auto* stick = dynamic_cast<const Joystick*>(&widget)) {
    const float r = stick->radius();
    // A floating stick moves to its own centre only while touched; otherwise it rests in the
    // middle of its rectangle.
    const Vec2 center = stick->touched() && stick->floating() ? stick->center() : rect.center();
    // Untouched, the knob still shows the stick's current axes.
    const Vec2 knob = stick->touched() ? stick->knob() : stick->axes();
    const ScreenRect base{center.x - r, center.y - r, 2 * r, 2 * r};
    const float kr = r * 0.45f;
    const Vec2 k{center.x + knob.x * r, center.y - knob.y * r};  // the knob counts y up
    const ScreenRect knobRect{k.x - kr, k.y - kr, 2 * kr, 2 * kr};
    std::string baseSprite = StringField(*stick, "baseSprite");
    std::string knobSprite = StringField(*stick, "knobSprite");
    if (baseSprite.empty()) baseSprite = joystickBase;
    if (knobSprite.empty()) knobSprite = joystickKnob;
    // Base and knob fall back separately, so a stick may have a picture for one and a plain shape
    // for the other.
    if (const SpriteFrame* f = _sprites.Find(baseSprite)) AddFrame(*f, base, color);
    else {
      DrawCommand disc;
      disc.kind = DrawKind::Disc;
      disc.x = base.x, disc.y = base.y, disc.w = base.w, disc.h = base.h;
      disc.color = Tinted(color, {0.1f, 0.1f, 0.15f, 0.35f});
      // Copied, not moved, because the same command is changed into the ring and added again on
      // top.
      _out->commands.push_back(disc);
      disc.kind = DrawKind::Ring;
      disc.color = Tinted(color, {1, 1, 1, 0.55f});
      _out->commands.push_back(std::move(disc));
    }
    if (const SpriteFrame* f = _sprites.Find(knobSprite)) AddFrame(*f, knobRect, color);
    else {
      DrawCommand disc;
      disc.kind = DrawKind::Disc;
      disc.x = knobRect.x, disc.y = knobRect.y, disc.w = knobRect.w, disc.h = knobRect.h;
      disc.color = Tinted(color, {0.95f, 0.95f, 1, 0.75f});
      _out->commands.push_back(std::move(disc));
    }
  }
}

void FrameBuilder::AddImageOrPanel(const std::string& sprite, const ScreenRect& rect, Color color, float fill) {
  if (sprite.empty()) {
    // No picture: a plain panel of the widget's colour.
    DrawCommand c;
    c.kind = DrawKind::Rect;
    c.x = rect.x, c.y = rect.y, c.w = rect.w * fill, c.h = rect.h;
    c.color = color;
    if (c.w > 0) _out->commands.push_back(std::move(c));
    return;
  }
  // A name the library doesn't have draws nothing; the plain panel is only for an empty name.
  if (const SpriteFrame* f = _sprites.Find(sprite)) AddFrame(*f, rect, color, fill);
}

void FrameBuilder::AddFrame(const SpriteFrame& f, const ScreenRect& rect, Color color, float fill) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (fill <= 0 || rect.w <= 0 || rect.h <= 0) return;
  if (f.sliced()) {
    // A sliced frame is laid out anew in the narrower box instead of being cropped, so a partly
    // filled bar keeps its right border.
    AddSliced(f, {rect.x, rect.y, rect.w * fill, rect.h}, color);
    return;
  }
  // The fill crops from the left: the picture's left part, not a squeezed whole.
  const int sw = std::max(1, static_cast<int>(std::lround(f.w * fill)));
  // Source and destination shrink together, so the scale stays the same: a 32 pixel frame at fill
  // 0.25 shows 8 pixels on a quarter of the width. At least one source pixel is kept for very
  // small fills.
  _out->commands.push_back(SpriteCommand(f, f.x, f.y, sw, f.h, {rect.x, rect.y, rect.w * fill, rect.h}, color));
}

void FrameBuilder::AddSliced(const SpriteFrame& f, const ScreenRect& rect, Color color) {
  // Corners keep their size (in logical pixels, 4 per image pixel like the world's art),
  // edges stretch one way, the middle both ways.
  const float scale = std::min({4.0f, rect.w / std::max(1, f.border[0] + f.border[2]),
                                rect.h / std::max(1, f.border[1] + f.border[3])});
  // Borders are in the order left, top, right, bottom, and four cuts give three slices each way.
  // In a box 40 wide, borders of 8 and 8 limit the scale to 40 / 16 = 2.5, so the corners are 20
  // each and meet without overlapping.
  const int sxs[4] = {f.x, f.x + f.border[0], f.x + f.w - f.border[2], f.x + f.w};
  const int sys[4] = {f.y, f.y + f.border[1], f.y + f.h - f.border[3], f.y + f.h};
  const float dxs[4] = {rect.x, rect.x + f.border[0] * scale, rect.x + rect.w - f.border[2] * scale, rect.x + rect.w};
  const float dys[4] = {rect.y, rect.y + f.border[1] * scale, rect.y + rect.h - f.border[3] * scale, rect.y + rect.h};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const int sw = sxs[c + 1] - sxs[c], sh = sys[r + 1] - sys[r];
      // Edges are rounded before subtracting, so neighbouring slices share an edge and leave no
      // seam.
      const float dw = std::round(dxs[c + 1]) - std::round(dxs[c]), dh = std::round(dys[r + 1]) - std::round(dys[r]);
      // A missing border, or a box with no room for the middle, gives empty slices.
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      _out->commands.push_back(
          SpriteCommand(f, sxs[c], sys[r], sw, sh, {std::round(dxs[c]), std::round(dys[r]), dw, dh}, color));
    }
}

}  // namespace ek
