#pragma once
// EnemyBar: keeps an enemy's bar widget on screen next to the enemy. The bar object is a
// child of the enemy; every frame the widget goes to where the enemy (plus `_offSet`) is seen.
#include "engine/base/Math.h"
#include "game/ui/Bar.h"

namespace ek {

class Enemy;
class Image;

class EnemyBar : public Bar {
  EK_COMPONENT(EnemyBar)
 public:
  static void Bind(ClassBuilder<EnemyBar>& b);
  void LateUpdate() override;  // after the camera has moved, so the bar does not lag a frame

 private:
  Enemy* _enemy = nullptr;
  Image* _slider = nullptr;
  Vec3 _offSet{};
};

}  // namespace ek
