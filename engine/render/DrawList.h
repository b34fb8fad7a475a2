#pragma once
// DrawList: one frame as a backend draws it, back to front, on the 1280x720 logical screen
// (origin top-left, y down, logical pixels). FrameBuilder fills it from a scene; a backend
// (SDL's renderer, a test) only has to draw what is in it.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/Text.h"

namespace ek {

class SpriteLibrary;

enum class DrawKind {
  Sprite,  // a part of an image, stretched to the destination
  Rect,    // a filled rectangle
  Disc,    // a filled, softly edged circle inside the destination (joystick, particles)
  Ring,    // a circle's outline inside the destination
  Text,    // a line or block of text aligned in the destination
  Line,    // a line two pixels wide from (x, y) to (x + w, y + h) (the debug overlay's outlines)
};

struct DrawCommand {
  DrawKind kind = DrawKind::Sprite;
  float x = 0, y = 0, w = 0, h = 0;  // destination, logical pixels
  Color color{};                      // tint and alpha
  // Sprite
  int image = -1;                     // index into the library's images()
  int sx = 0, sy = 0, sw = 0, sh = 0; // source rectangle in the image, pixels
  bool flipX = false, flipY = false;  // mirrored about the destination's centre
  bool flash = false;                 // the silhouette in white (blink materials)
  float angle = 0;                    // degrees, clockwise on screen, about (px, py)
  float px = 0, py = 0;               // rotation centre, relative to (x, y)
  // Text
  std::string text;
  int fontSize = 28;
  TextAlign align = TextAlign::Center;
  bool outline = false;
};

struct DrawList {
  Color clear{0.42f, 0.62f, 0.82f, 1};  // what the frame starts as
  std::vector<DrawCommand> commands;
  const SpriteLibrary* sprites = nullptr;  // the images that commands refer to
  void Clear() { commands.clear(); }

  // A line from a to b, in logical pixels (the overlay's and the preview's outlines).
  void AddLine(Vec2 a, Vec2 b, Color color) {
    DrawCommand c;
    c.kind = DrawKind::Line;
    c.x = a.x, c.y = a.y, c.w = b.x - a.x, c.h = b.y - a.y;
    c.color = color;
    commands.push_back(std::move(c));
  }
};

}  // namespace ek
