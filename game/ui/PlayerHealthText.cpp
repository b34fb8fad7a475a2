/*
 * Rewrites a label from the player's health event while enabled; nothing is written on enable, so
 * the label keeps its earlier text until the first event.
 */
#include "game/ui/PlayerHealthText.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"

namespace ek {

void PlayerHealthText::Bind(ClassBuilder<PlayerHealthText>& b) {
  b.field("_player", &PlayerHealthText::_player);
  b.field("_health", &PlayerHealthText::_health);
}

std::string PlayerHealthText::Format(int current, int maximum) {
  return " " + std::to_string(current) + " / " + std::to_string(maximum);
}

void PlayerHealthText::OnEnable() {
  if (!_player) return;
  _player->OnChangeHealth.Subscribe(this, &PlayerHealthText::OnChangeHealth);
  // OnDisable unsubscribes through this reference, not _player, so the handler is removed from the
  // player it was added to.
  _subscribed = _player;
}

void PlayerHealthText::OnDisable() {
  if (Player* player = _subscribed.get()) player->OnChangeHealth.Unsubscribe(this, &PlayerHealthText::OnChangeHealth);
  _subscribed.Reset(nullptr);
}

void PlayerHealthText::OnChangeHealth(int currentHealtt, int maxHealth) {
  if (_health) _health->SetText(Format(currentHealtt, maxHealth));
}

EK_REGISTER(PlayerHealthText)

}  // namespace ek
