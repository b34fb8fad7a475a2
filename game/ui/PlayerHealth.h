#pragma once
// PlayerHealth: the player's health as a fill; full as soon as it becomes active.
#include "engine/scene/GameObject.h"
#include "game/ui/Bar.h"

namespace ek {

class Player;

class PlayerHealth : public Bar {
  EK_COMPONENT(PlayerHealth)
 public:
  static void Bind(ClassBuilder<PlayerHealth>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Player* _player = nullptr;
  Weak<Player> _subscribed;  // where the handler is, so OnDisable removes it there
};

}  // namespace ek
