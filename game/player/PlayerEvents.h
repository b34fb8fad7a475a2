#pragma once
// PlayerEvents: what the player's actions sound and look like. Hits spray particles and sound,
// attacks, shots, jumps and elixirs sound, and death turns the HUD face into the fallen one.
// Every clip plays once on the one audio source, mixed over what it already plays.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace ek {

class AudioSource;
class Image;
class ParticleSystem;
class Player;
class PlayerAttack;
class PlayerInventory;
class PlayerMover;

class PlayerEvents : public Component {
  EK_COMPONENT(PlayerEvents)
 public:
  static void Bind(ClassBuilder<PlayerEvents>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HitParticle();
  void ChangePlayerIcon();
  void ShootSouns();
  void AttackSounds();
  void JumpSounds();
  void UseElexir();
  void PlayOnce(const std::string& clip);

  Player* _player = nullptr;
  PlayerMover* _playerMover = nullptr;
  PlayerAttack* _playerAttack = nullptr;
  PlayerInventory* _inventiry = nullptr;
  AudioSource* _audioSource = nullptr;
  std::string _shootClip;
  std::string _attackClip;
  std::string _jumpClip;
  std::string _hitClip;
  ParticleSystem* _fxHit = nullptr;
  Image* _faceIcon = nullptr;
  std::string _playerDeadSprite;
  std::string _elixirClip;

  // Where the handlers went, so OnDisable takes them off the same sources even after the
  // fields changed, and skips a source already destroyed.
  Weak<Player> _subscribedPlayer;
  Weak<PlayerMover> _subscribedMover;
  Weak<PlayerAttack> _subscribedAttack;
  Weak<PlayerInventory> _subscribedInventory;
};

}  // namespace ek
