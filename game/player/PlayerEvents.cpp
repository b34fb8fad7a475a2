/*
 * Turns events raised by the player's components into sounds, hit particles and a changed HUD
 * face. OnEnable subscribes one handler per event and remembers the sources, and OnDisable undoes
 * exactly those subscriptions. The sound handlers all end in PlayOnce, which is the one place that
 * touches the audio source. Nothing here feeds back into the game's state.
 */
#include "game/player/PlayerEvents.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerMover.h"

namespace ek {

void PlayerEvents::Bind(ClassBuilder<PlayerEvents>& b) {
  b.field("_player", &PlayerEvents::_player);
  b.field("_playerMover", &PlayerEvents::_playerMover);
  b.field("_playerAttack", &PlayerEvents::_playerAttack);
  b.field("_inventiry", &PlayerEvents::_inventiry);
  b.field("_audioSource", &PlayerEvents::_audioSource);
  b.field("_shootClip", &PlayerEvents::_shootClip);
  b.field("_attackClip", &PlayerEvents::_attackClip);
  b.field("_jumpClip", &PlayerEvents::_jumpClip);
  b.field("_hitClip", &PlayerEvents::_hitClip);
  b.field("_fxHit", &PlayerEvents::_fxHit);
  b.field("_faceIcon", &PlayerEvents::_faceIcon);
  b.field("_playerDeadSprite", &PlayerEvents::_playerDeadSprite);
  b.field("_elixirClip", &PlayerEvents::_elixirClip);
}

// Each source is optional: a missing one only loses its own effects. Every Subscribe here needs
// its matching Unsubscribe in OnDisable, or the handler would stay attached after disabling and be
// attached twice on the next enable.
void PlayerEvents::OnEnable() {
  if (_player) {
    _player->HitEvent.Subscribe(this, &PlayerEvents::HitParticle);
    _player->DieEvent.Subscribe(this, &PlayerEvents::ChangePlayerIcon);
  }
  if (_playerAttack) {
    _playerAttack->ShootEvent.Subscribe(this, &PlayerEvents::ShootSouns);
    _playerAttack->AttackEvent.Subscribe(this, &PlayerEvents::AttackSounds);
  }
  if (_playerMover) _playerMover->JumpEvent.Subscribe(this, &PlayerEvents::JumpSounds);
  if (_inventiry) _inventiry->UseElexirEvent.Subscribe(this, &PlayerEvents::UseElexir);
  _subscribedPlayer = _player;
  _subscribedMover = _playerMover;
  _subscribedAttack = _playerAttack;
  _subscribedInventory = _inventiry;
}

void PlayerEvents::OnDisable() {
  if (Player* player = _subscribedPlayer.get()) {
    player->HitEvent.Unsubscribe(this, &PlayerEvents::HitParticle);
    player->DieEvent.Unsubscribe(this, &PlayerEvents::ChangePlayerIcon);
  }
  if (PlayerAttack* attack = _subscribedAttack.get()) {
    attack->ShootEvent.Unsubscribe(this, &PlayerEvents::ShootSouns);
    attack->AttackEvent.Unsubscribe(this, &PlayerEvents::AttackSounds);
  }
  if (PlayerMover* mover = _subscribedMover.get()) mover->JumpEvent.Unsubscribe(this, &PlayerEvents::JumpSounds);
  if (PlayerInventory* inventory = _subscribedInventory.get())
    inventory->UseElexirEvent.Unsubscribe(this, &PlayerEvents::UseElexir);
  // Cleared so that no source is held as subscribed while this component is disabled; OnEnable
  // fills them again from the fields.
  _subscribedPlayer.Reset(nullptr);
  _subscribedMover.Reset(nullptr);
  _subscribedAttack.Reset(nullptr);
  _subscribedInventory.Reset(nullptr);
}

// Runs for the killing hit too, and before ChangePlayerIcon, because Player raises HitEvent ahead
// of DieEvent.
void PlayerEvents::HitParticle() {
  if (_fxHit) _fxHit->Play();
  PlayOnce(_hitClip);
}

// The fallen face stays until the scene is left: nothing turns it back.
void PlayerEvents::ChangePlayerIcon() {
  if (_faceIcon) _faceIcon->SetSprite(_playerDeadSprite);
}

// ShootEvent comes before PlayerAttack checks its spawn point and template, so the shot sounds
// even when no arrow appears.
void PlayerEvents::ShootSouns() { PlayOnce(_shootClip); }
void PlayerEvents::AttackSounds() { PlayOnce(_attackClip); }
void PlayerEvents::JumpSounds() { PlayOnce(_jumpClip); }
// Red and green elixirs share this sound; the event comes after the elixir is spent.
void PlayerEvents::UseElexir() { PlayOnce(_elixirClip); }

void PlayerEvents::PlayOnce(const std::string& clip) {
  // An empty name means the level data gave no clip for that action, which then stays silent.
  if (_audioSource && !clip.empty()) _audioSource->PlayOneShot(clip);
}

EK_REGISTER(PlayerEvents)

}  // namespace ek
