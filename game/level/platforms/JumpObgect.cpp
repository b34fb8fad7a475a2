/*
 * Scales the bound direction by the bound strength and applies it once in Start; the defaults give
 * a force of (0, 1).
 */
#include "game/level/platforms/JumpObgect.h"

#include "engine/physics/Body.h"
#include "engine/scene/Registry.h"

namespace ek {

void JumpObgect::Bind(ClassBuilder<JumpObgect>& b) {
  b.field("_jumpForse", &JumpObgect::_jumpForse);
  b.field("_jumpVector", &JumpObgect::_jumpVector);
  b.state("_body", &JumpObgect::_body);
}

void JumpObgect::Start() {
  _body = GetComponent<Body>();
  if (_body) _body->AddForce(_jumpVector * _jumpForse);
}

EK_REGISTER(JumpObgect)

}  // namespace ek
