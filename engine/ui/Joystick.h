#pragma once
// Joystick: the on-screen stick. `Horizontal()` and `Vertical()` are -1..1. A touch or mouse
// drag in its zone moves it (a dead zone of 0.15 of its radius reads as 0); releasing returns
// it to 0. While a scenario script holds the axes, those win; while the stick is not touched,
// the keyboard or a pad speaks through it. The widget's rectangle is its touch field (it may
// be larger than the drawn base of `radius`); PointerRouter feeds it.
#include <string>

#include "engine/ui/Widget.h"

namespace ek {

class Joystick : public Widget {
  EK_COMPONENT(Joystick)
 public:
  static void Bind(ClassBuilder<Joystick>& b);
  float Horizontal() const;
  float Vertical() const;
  Vec2 axes() const;

  // Touch: a finger at `offset` logical pixels from the stick's centre (y up).
  void Touch(Vec2 offset);
  void Release();
  // Where the stick's centre is on the logical screen (y down) while touched: the field's
  // centre, or where the thumb landed for a floating stick. The router sets it on touch.
  Vec2 center() const { return _center; }
  void SetCenter(Vec2 screenPoint) { _center = screenPoint; }
  void SetRadius(float pixels) { _radius = pixels; }
  void SetFloating(bool on) { _floating = on; }
  bool touched() const { return _touched; }
  float radius() const { return _radius; }
  float deadZone() const { return _deadZone; }
  bool floating() const { return _floating; }
  Vec2 knob() const { return _knob; }  // -1..1 before the dead zone, for drawing
  // Looks: the base ring of `radius` and the knob; empty for the renderer's own.
  const std::string& baseSprite() const { return _baseSprite; }
  const std::string& knobSprite() const { return _knobSprite; }

 private:
  float _radius = 110;    // logical pixels
  float _deadZone = 0.15f;
  bool _floating = false; // the centre appears where the thumb lands
  bool _touched = false;
  Vec2 _knob{};
  Vec2 _center{};
  std::string _baseSprite;
  std::string _knobSprite;
};

}  // namespace ek
