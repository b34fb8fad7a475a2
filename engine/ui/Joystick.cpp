/*
 * Turns the finger offset handed to Touch into two axes. Touch stores a knob vector no longer than
 * 1, Release clears it, and axes() picks the input source and applies the dead zone on each read.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Registry.h"
#include "engine/services/Services.h"

namespace ek {

void Joystick::Bind(ClassBuilder<Joystick>& b) {
  b.field("radius", &Joystick::_radius);
  b.field("deadZone", &Joystick::_deadZone);
  b.field("floating", &Joystick::_floating);
  b.field("baseSprite", &Joystick::_baseSprite);
  b.field("knobSprite", &Joystick::_knobSprite);
  b.getter("Horizontal", &Joystick::Horizontal);
  b.getter("Vertical", &Joystick::Vertical);
}

void Joystick::Touch(Vec2 offset) {
  _touched = true;
  // A radius of 0 or less leaves the knob centred instead of dividing by zero.
  Vec2 k = _radius > 0 ? offset * (1.0f / _radius) : Vec2{};
  const float len = k.Length();
  if (len > 1) k = k * (1.0f / len);
  _knob = k;
}

void Joystick::Release() {
  _touched = false;
  _knob = {};
}

Vec2 Joystick::axes() const {
  const Input& input = services().input;
  if (input.scriptedAxes) return *input.scriptedAxes;
  if (!_touched) return input.deviceAxes;
  // Inside the dead zone the stick reads 0; outside it the travel rescales to 0..1.
  const float len = _knob.Length();
  if (len <= _deadZone) return {};
  // With a dead zone of 0.15, a knob length of 0.575 reads as (0.575 - 0.15) / 0.85 = 0.5, so the
  // output starts from 0 at the edge without a jump.
  const float scaled = std::min(1.0f, (len - _deadZone) / (1.0f - _deadZone));
  return _knob * (scaled / len);
}

float Joystick::Horizontal() const { return axes().x; }
float Joystick::Vertical() const { return axes().y; }

EK_REGISTER_DERIVED(Joystick, Widget)

}  // namespace ek
