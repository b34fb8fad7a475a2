/*
 * Each contact is sorted by the object it belongs to, and both outcomes that matter end in
 * DestroyObgect, whose flag lets the rock break only once.
 */
#include "game/level/traps/Rock.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "game/player/Player.h"

namespace ek {

void Rock::Bind(ClassBuilder<Rock>& b) {
  b.field("_damage", &Rock::_damage);
  b.field("_particle", &Rock::_particle);
  b.state("IsBroken", &Rock::_broken);
  b.op("DestroyObgect", &Rock::DestroyObgect);
}

void Rock::OnTriggerEnter(Collider2D& other) {
  if (_broken) return;
  GameObject& met = other.gameObject();
  if (Player* player = met.GetComponent<Player>()) {
    player->TakeDamage(_damage);
    DestroyObgect();
  }
  if (met.CompareTag(GroundTag)) DestroyObgect();
}

void Rock::DestroyObgect() {
  if (_broken) return;
  // Set before the burst is spawned, so a repeated call, such as for a player object also tagged
  // as ground, returns early.
  _broken = true;
  if (_particle.valid()) Instantiate(_particle, transform().position(), Vec3{});
  Destroy(&gameObject());
}

EK_REGISTER(Rock)

}  // namespace ek
