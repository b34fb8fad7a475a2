/*
 * Turns key events into one-frame presses: a repeat while held adds none, and taking a press
 * clears it.
 */
#include "engine/services/Input.h"

namespace ek {

void Input::PressKey(Key key) {
  if (!_held[Index(key)]) _down[Index(key)] = true;
  _held[Index(key)] = true;
}

void Input::ReleaseKey(Key key) { _held[Index(key)] = false; }

bool Input::TakeKeyDown(Key key) {
  const bool down = _down[Index(key)];
  _down[Index(key)] = false;
  return down;
}

}  // namespace ek
