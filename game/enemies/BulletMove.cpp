/*
 * Launches a projectile once, in Start, and schedules its removal.
 */
#include "game/enemies/BulletMove.h"

#include "engine/physics/Body.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"

namespace ek {

void BulletMove::Bind(ClassBuilder<BulletMove>& b) {
  b.field("_speed", &BulletMove::_speed);
  b.state("_rb", &BulletMove::_rb);
}

void BulletMove::Start() {
  Destroy(&gameObject(), LifeSeconds);
  _rb = GetComponent<Body>();
  const Vec3 right = transform().right();
  // Rotation sets the direction: turned 90 degrees, right is (0, 1), so speed 10 gives velocity
  // (0, 10).
  if (_rb) _rb->SetVelocity(Vec2{right.x * _speed, right.y * _speed});
}

EK_REGISTER(BulletMove)

}  // namespace ek
