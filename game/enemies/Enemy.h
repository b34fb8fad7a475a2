#pragma once
// Enemy: the health every enemy shares, whatever way it moves and attacks. A hit blinks the
// sprite for 0.05 s and shows the health-bar canvas; the killing hit starts the death: the
// "Die" trigger now, the object switched off 3 s later. A dying enemy ignores every hit.
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace ek {

class Animator;
class Canvas;
class SpriteRenderer;

class Enemy : public Component {
  EK_COMPONENT(Enemy)
 public:
  static void Bind(ClassBuilder<Enemy>& b);
  Enemy();

  // The resource name of the hit flash.
  static constexpr const char* BlinkMaterial = "EnemyBlink";
  static constexpr float BlinkSeconds = 0.05f;
  static constexpr float VanishSeconds = 3.0f;

  // Lowers health by `damage` (0 is a hit too); ignored once health is below 1.
  void TakeDamage(int damage);

  int currentHealth() const { return _currentHealth; }
  int maxHealth() const { return _maxHealth; }
  bool IsDead() const { return _currentHealth < 1; }

  Event<> HitEvent;                   // every hit a living enemy takes
  Event<> DieEvent;                   // once, from the hit that brings health to 0 or below
  Event<int, int> ChangeHealthValue;  // (current, maximum): at start and on every hit

  void Start() override;

 private:
  void Die();
  void ChangeMaterial();  // delayed call: the sprite's own material returns
  void EnableObgect();    // delayed call: the dead enemy leaves the level

  int _maxHealth = 100;
  Canvas* _canvas = nullptr;
  Animator* _animator = nullptr;
  int _currentHealth = 0;
  // Material names are few and every enemy holds two: interned.
  const std::string& matBlink() const { return *_matBlink; }
  const std::string& matDefault() const { return *_matDefault; }
  const std::string* _matBlink;
  const std::string* _matDefault;
  SpriteRenderer* _spriteRender = nullptr;
};

}  // namespace ek
