/*
 * Relays the player's death and the pause toggle to the enemies by writing their IsOver flags. The
 * three handlers all end in EnemyController, which searches the scene anew on each call, so no
 * list of enemies is kept. Player and button are optional and are subscribed independently.
 */
#include "game/enemies/OverGame.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "game/enemies/EnemyController.h"
#include "game/player/Player.h"
#include "game/ui/ActionButton.h"

namespace ek {

void OverGame::Bind(ClassBuilder<OverGame>& b) {
  b.field("_player", &OverGame::_player);
  b.field("_button", &OverGame::_button);
  b.op("GameOver", &OverGame::GameOver);
  b.op("AllEnemyStop", &OverGame::AllEnemyStop);
  b.op("AllEnemyMove", &OverGame::AllEnemyMove);
}

void OverGame::OnEnable() {
  if (_player) {
    _player->DieEvent.Subscribe(this, &OverGame::GameOver);
    _subscribedPlayer = _player;
  }
  if (_button) {
    _button->IsOnn.Subscribe(this, &OverGame::AllEnemyStop);
    _button->IsOff.Subscribe(this, &OverGame::AllEnemyMove);
    _subscribedButton = _button;
  }
}

void OverGame::OnDisable() {
  // Each source is checked separately, since one may be gone while the other still holds handlers.
  if (Player* player = _subscribedPlayer.get()) player->DieEvent.Unsubscribe(this, &OverGame::GameOver);
  if (ActionButton* button = _subscribedButton.get()) {
    button->IsOnn.Unsubscribe(this, &OverGame::AllEnemyStop);
    button->IsOff.Unsubscribe(this, &OverGame::AllEnemyMove);
  }
  _subscribedPlayer.Reset(nullptr);
  _subscribedButton.Reset(nullptr);
}

void OverGame::GameOver() { EnemyController(true); }
void OverGame::AllEnemyStop() { EnemyController(true); }
void OverGame::AllEnemyMove() { EnemyController(false); }

// Inside this class the method's name hides the component type of the same name, which is why the
// lookup below spells out ek::EnemyController.
void OverGame::EnemyController(bool isOpen) {
  for (GameObject* enemy : scene().FindAllWithTag(EnemyTag)) {
    // Every enemy carries a controller; an object tagged by mistake is passed over.
    if (auto* controller = enemy->GetComponent<ek::EnemyController>()) controller->IsOver = isOpen;
  }
}

EK_REGISTER(OverGame)

}  // namespace ek
