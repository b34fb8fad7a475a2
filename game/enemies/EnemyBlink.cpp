/*
 * Ties the inherited flash to an enemy's hits while enabled; Enemy raises no HitEvent once its
 * health is below 1, so a dying enemy starts no new flash.
 */
#include "game/enemies/EnemyBlink.h"

#include "engine/scene/Registry.h"
#include "game/enemies/Enemy.h"

namespace ek {

void EnemyBlink::Bind(ClassBuilder<EnemyBlink>& b) { b.field("_enemy", &EnemyBlink::_enemy); }

void EnemyBlink::OnEnable() {
  if (!_enemy) return;
  _enemy->HitEvent.Subscribe(static_cast<BlinkEffect*>(this), &BlinkEffect::UseEffect);
  _subscribed = _enemy;
}

void EnemyBlink::OnDisable() {
  if (Enemy* source = _subscribed.get()) source->HitEvent.Unsubscribe(static_cast<BlinkEffect*>(this), &BlinkEffect::UseEffect);
  _subscribed.Reset(nullptr);
}

EK_REGISTER_DERIVED(EnemyBlink, BlinkEffect)

}  // namespace ek
