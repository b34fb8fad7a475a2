#pragma once
// OverGame: stops every enemy at once when the player dies or the pause toggle goes on, and
// lets them move again when the toggle goes off. Only enemies active at that moment are reached.
#include "engine/scene/GameObject.h"

namespace ek {

class ActionButton;
class Player;

class OverGame : public Component {
  EK_COMPONENT(OverGame)
 public:
  static void Bind(ClassBuilder<OverGame>& b);

  static constexpr const char* EnemyTag = "Enemy";

  void OnEnable() override;
  void OnDisable() override;

  // Handlers of the pause toggle's IsOnn / IsOff (also callable by name).
  void AllEnemyStop();
  void AllEnemyMove();

 private:
  void GameOver();
  // Sets IsOver on every active object tagged "Enemy", in the order found.
  void EnemyController(bool isOpen);

  Player* _player = nullptr;
  ActionButton* _button = nullptr;  // the pause toggle
  Weak<Player> _subscribedPlayer;
  Weak<ActionButton> _subscribedButton;
};

}  // namespace ek
