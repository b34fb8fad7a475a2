/*
 * Passes _damage to the Player component found on the object that entered the trigger; an object
 * without a Player is left alone.
 */
#include "game/enemies/TriggerHit.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "game/player/Player.h"

namespace ek {

void TriggerHit::Bind(ClassBuilder<TriggerHit>& b) { b.field("_damage", &TriggerHit::_damage); }

void TriggerHit::OnTriggerEnter(Collider2D& other) {
  if (auto* player = other.gameObject().GetComponent<Player>()) player->TakeDamage(_damage);
}

EK_REGISTER(TriggerHit)

}  // namespace ek
