/*
 * Swaps the sprite's material when the player's HitEvent fires and puts the old one back through a
 * delayed call. OnEnable and OnDisable pair the subscription, while Start looks up the renderer
 * and both material names that the handlers use.
 */
#include "game/player/PlayerChangeMaterial.h"

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "game/player/Player.h"

namespace ek {

void PlayerChangeMaterial::Bind(ClassBuilder<PlayerChangeMaterial>& b) {
  b.field("_player", &PlayerChangeMaterial::_player);
  b.state("_spriteRender", &PlayerChangeMaterial::_spriteRender);
  b.state("_matBlink", &PlayerChangeMaterial::_matBlink);
  b.state("_matDefault", &PlayerChangeMaterial::_matDefault);
  b.op("ColorController", &PlayerChangeMaterial::ColorController);
}

void PlayerChangeMaterial::OnEnable() {
  if (_player) _player->HitEvent.Subscribe(this, &PlayerChangeMaterial::ColorChange);
  // Remembers the player actually subscribed to, so OnDisable leaves that one even if _player has
  // changed since.
  _subscribed = _player;
}

void PlayerChangeMaterial::OnDisable() {
  if (Player* player = _subscribed.get()) player->HitEvent.Unsubscribe(this, &PlayerChangeMaterial::ColorChange);
  _subscribed.Reset(nullptr);
}

void PlayerChangeMaterial::Start() {
  _spriteRender = GetComponent<SpriteRenderer>();
  // Materials are resources named for the renderer; a name it does not know is no material.
  _matBlink = LookOfMaterial(BlinkMaterial) == MaterialLook::WhiteFlash ? BlinkMaterial : "";
  // Read once here: reading it in ColorChange could pick up the blink material during a flash and
  // make it permanent.
  if (_spriteRender) _matDefault = _spriteRender->material();
}

void PlayerChangeMaterial::ColorChange() {
  if (_spriteRender) _spriteRender->SetMaterial(_matBlink);
  // Hits at 0 and 0.03 s restore at 0.05 and 0.08 s, so the second flash lasts only 0.02 s.
  Invoke("ColorController", BlinkSeconds);
}

void PlayerChangeMaterial::ColorController() {
  if (_spriteRender) _spriteRender->SetMaterial(_matDefault);
}

EK_REGISTER(PlayerChangeMaterial)

}  // namespace ek
