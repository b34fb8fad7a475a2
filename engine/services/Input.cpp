/*
 * Tracks held keys; pressing a key already held raises no new went-down state.
 */
#include "engine/services/Input.h"

namespace ek {

void Input::PressKey(Key key) {
  if (!_held[Index(key)]) _down[Index(key)] = true;
  _held[Index(key)] = true;
}

void Input::ReleaseKey(Key key) { _held[Index(key)] = false; }

}  // namespace ek
