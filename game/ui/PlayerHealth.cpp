/*
 * Links the player's health event to the inherited ChangeHealth for as long as the component is
 * enabled.
 */
#include "game/ui/PlayerHealth.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "game/player/Player.h"

namespace ek {

void PlayerHealth::Bind(ClassBuilder<PlayerHealth>& b) { b.field("_player", &PlayerHealth::_player); }

void PlayerHealth::OnEnable() {
  if (_player) {
    _player->OnChangeHealth.Subscribe(static_cast<Bar*>(this), &Bar::ChangeHealth);
    _subscribed = _player;
  }
  // The fill is set to 1 without asking the player, so it stays full until a health event arrives.
  if (_healthSlider) _healthSlider->SetFillAmount(1);
}

void PlayerHealth::OnDisable() {
  if (Player* player = _subscribed.get()) player->OnChangeHealth.Unsubscribe(static_cast<Bar*>(this), &Bar::ChangeHealth);
  _subscribed.Reset(nullptr);
}

EK_REGISTER_DERIVED(PlayerHealth, Bar)

}  // namespace ek
