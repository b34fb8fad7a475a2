#pragma once
// Joystick: the on-screen stick. `Horizontal()` and `Vertical()` are -1..1. A touch or mouse
// drag in its zone moves it (a dead zone of 0.15 of its radius reads as 0); releasing returns
// it to 0. While a scenario script holds the axes, or the keyboard or a pad does, those win.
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
  bool touched() const { return _touched; }
  float radius() const { return _radius; }
  float deadZone() const { return _deadZone; }
  bool floating() const { return _floating; }
  Vec2 knob() const { return _knob; }  // -1..1 before the dead zone, for drawing

 private:
  float _radius = 110;    // logical pixels
  float _deadZone = 0.15f;
  bool _floating = false; // the centre appears where the thumb lands
  bool _touched = false;
  Vec2 _knob{};
};

}  // namespace ek
