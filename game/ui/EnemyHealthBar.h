#pragma once
// EnemyHealthBar: an enemy's health as a fill.
#include "engine/scene/GameObject.h"
#include "game/ui/Bar.h"

namespace ek {

class Enemy;

class EnemyHealthBar : public Bar {
  EK_COMPONENT(EnemyHealthBar)
 public:
  static void Bind(ClassBuilder<EnemyHealthBar>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Enemy* _enemy = nullptr;
  Weak<Enemy> _subscribed;  // where the handler is, so OnDisable removes it there
};

}  // namespace ek
