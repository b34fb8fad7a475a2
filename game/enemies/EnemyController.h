#pragma once
// EnemyController: the one flag an enemy's movement and attack read every frame. While
// IsOver is true the enemy stands still (the player died, or the game is paused).
#include "engine/scene/Component.h"

namespace ek {

class EnemyController : public Component {
  EK_COMPONENT(EnemyController)
 public:
  static void Bind(ClassBuilder<EnemyController>& b);

  bool IsOver = false;  // written only by OverGame
};

}  // namespace ek
