#pragma once
// BulletMove: sends a spawned projectile straight along its right-hand direction at _speed
// and removes it 2 s later. After the launch only the physics changes its velocity.
#include "engine/scene/Component.h"

namespace ek {

class Body;

class BulletMove : public Component {
  EK_COMPONENT(BulletMove)
 public:
  static void Bind(ClassBuilder<BulletMove>& b);

  static constexpr float LifeSeconds = 2.0f;

  void Start() override;

 private:
  float _speed = 10;
  Body* _rb = nullptr;
};

}  // namespace ek
