#pragma once
// EnemyBullet: hurts the player it touches and bursts there, or bursts on ground; it passes
// through everything else. A bullet ends once: one burst, one hit at most.
#include "engine/scene/Component.h"
#include "engine/scene/Value.h"

namespace ek {

class EnemyBullet : public Component {
  EK_COMPONENT(EnemyBullet)
 public:
  static void Bind(ClassBuilder<EnemyBullet>& b);

  static constexpr const char* GroundTag = "Ground";

  void OnTriggerEnter(Collider2D& other) override;

 private:
  void Die();

  int _damage = 10;
  Prefab _fx;
  bool _ended = false;
};

}  // namespace ek
