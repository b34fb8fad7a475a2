/*
 * Draws an x and a y within the bound ranges in Start and applies the pair once to the object's
 * Body, if it has one.
 */
#include "game/level/platforms/JumpToRandomPosition.h"

#include "engine/physics/Body.h"
#include "engine/scene/Registry.h"
#include "engine/services/Services.h"

namespace ek {

void JumpToRandomPosition::Bind(ClassBuilder<JumpToRandomPosition>& b) {
  b.field("_minX", &JumpToRandomPosition::_minX);
  b.field("_maxX", &JumpToRandomPosition::_maxX);
  b.field("_minY", &JumpToRandomPosition::_minY);
  b.field("_maxY", &JumpToRandomPosition::_maxY);
  b.state("_jumpVector", &JumpToRandomPosition::_jumpVector);
  b.state("_body", &JumpToRandomPosition::_body);
  b.state("_randomX", &JumpToRandomPosition::_randomX);
  b.state("_randomY", &JumpToRandomPosition::_randomY);
}

void JumpToRandomPosition::Start() {
  _body = GetComponent<Body>();
  // Both draws happen even without a body, and in a fixed order, so this component takes the same
  // two steps from the shared random source each time. With the default ranges x may point either
  // way, but y is at least 1.
  _randomX = services().random.Range(_minX, _maxX);  // x first, then y
  _randomY = services().random.Range(_minY, _maxY);
  _jumpVector = {_randomX, _randomY};
  if (_body) _body->AddImpulse(_jumpVector);
}

EK_REGISTER(JumpToRandomPosition)

}  // namespace ek
