#pragma once
// FinishZone: the end of a level. The player walking in is held still, the win panel opens,
// progress, the best stars and the level's coins are saved, the win tune plays and the HUD
// buttons hide. Anything else entering (an enemy, a box) does nothing.
#include "engine/scene/Component.h"

namespace ek {

class GameObject;

class FinishZone : public Component {
  EK_COMPONENT(FinishZone)
 public:
  static void Bind(ClassBuilder<FinishZone>& b);

  static constexpr int WinClip = 0;  // number of the win tune in the music player's list

  void OnTriggerEnter(Collider2D& other) override;

 private:
  void SaveLevelCoins();

  GameObject* _uiButton = nullptr;
};

}  // namespace ek
