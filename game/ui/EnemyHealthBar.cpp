/*
 * Passes an enemy's health changes to the inherited ChangeHealth between OnEnable and OnDisable.
 */
#include "game/ui/EnemyHealthBar.h"

#include "engine/scene/Registry.h"
#include "game/enemies/Enemy.h"

namespace ek {

void EnemyHealthBar::Bind(ClassBuilder<EnemyHealthBar>& b) { b.field("_enemy", &EnemyHealthBar::_enemy); }

void EnemyHealthBar::OnEnable() {
  if (!_enemy) return;
  _enemy->ChangeHealthValue.Subscribe(static_cast<Bar*>(this), &Bar::ChangeHealth);
  _subscribed = _enemy;
}

void EnemyHealthBar::OnDisable() {
  // If the enemy was destroyed first, the weak reference gives null and there is nothing to
  // unsubscribe from.
  if (Enemy* source = _subscribed.get()) source->ChangeHealthValue.Unsubscribe(static_cast<Bar*>(this), &Bar::ChangeHealth);
  _subscribed.Reset(nullptr);
}

EK_REGISTER_DERIVED(EnemyHealthBar, Bar)

}  // namespace ek
