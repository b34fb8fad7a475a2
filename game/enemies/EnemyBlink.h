#pragma once
// EnemyBlink: flashes its sprite whenever its enemy is hit (a second sprite of the enemy, a weapon it holds).
#include "engine/scene/GameObject.h"
#include "game/enemies/BlinkEffect.h"

namespace ek {

class Enemy;

class EnemyBlink : public BlinkEffect {
  EK_COMPONENT(EnemyBlink)
 public:
  static void Bind(ClassBuilder<EnemyBlink>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Enemy* _enemy = nullptr;
  Weak<Enemy> _subscribed;
};

}  // namespace ek
