#pragma once
// Player: makes an object the player. Holds health, takes every hit (enemies, bullets, traps
// all go through TakeDamage), runs the invulnerability period, heals, and runs the death
// sequence that ends the level in defeat. Other components recognise the player by this
// component on a colliding object.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routine.h"

namespace ek {

class Animator;
class PlayerInventory;

class Player final : public Component {
  EK_COMPONENT(Player)
 public:
  static void Bind(ClassBuilder<Player>& b);

  static constexpr const char* DiePlayer = "Die";      // animation state played on death
  static constexpr const char* DieCount = "DieCount";  // saved deaths since the last death advert

  static constexpr int kHealPerElixir = 25;
  static constexpr float kInvulnerableSeconds = 10;
  static constexpr int DefeatClip = 1;  // number of the defeat tune in the music player's list

  // Lowers health by `damage` (used as it comes, any integer; the result saturates at the
  // limits of int) unless invulnerable or dead.
  void TakeDamage(int damage);
  // Heals 25, never above the maximum, and always reports the health afterwards; a dead
  // player is not brought back.
  void TakeHealth();
  // From the killing hit on; nothing brings the player back within the scene.
  bool IsDead() const { return _isDead; }
  // Starts a 10-second invulnerability period (level data may bind it; the green elixir
  // starts the same routine itself).
  void StopTakeDamage();

  // Gives back the health the knight had before his level was built again (a saved change in
  // `play --dev`): between 1 and the maximum, announced as any change is. A dead knight stays so.
  void RestoreHealth(int health);

  int currentHealth() const { return _currentHealth; }
  int maxHealth() const { return _maxHealth; }

  Event<int, int> OnChangeHealth;  // (current, maximum): first value, after every hit and heal
  Event<> DieEvent;                // once, after the whole death sequence
  Event<> HitEvent;                // every hit taken, before the death test

  // False during an invulnerability period: hits do nothing then.
  bool IsDamage = true;

  // How far below the bottom of the level's view the knight's centre may drop: by then he is
  // out of sight, and nothing below brings him back.
  static constexpr float kFallBelowView = 2;

  void Start() override;
  void Update() override;

 private:
  friend class PlayerInventory;  // the green elixir starts DamageController directly

  Routine DamageController();
  void Die();
  // Below the level's bounds (the lower edge of its camera's) nothing can be reached: falling
  // there ends the knight even while he is invulnerable. A level with no such bound has no pit.
  bool IsBelowLevel() const;
  void FallOutOfLevel();
  void ShowInterstiatAD();

  // Steps of the death sequence that reach other subsystems; each does nothing while its
  // subsystem is absent from the scene.
  void StopMovement();
  void SwitchToDefeatMusic();
  void OpenDefeatPanel();
  void SaveLevelCoins();
  void ShowDeathAdvert();

  int _maxHealth = 100;
  int _currentHealth = 0;
  int _dieCount = 0;
  bool _isDead = false;
  Animator* _animator = nullptr;
};

}  // namespace ek
