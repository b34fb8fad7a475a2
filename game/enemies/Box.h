#pragma once
// Box: a crate or barrel with health. Each hit shows the health-bar canvas for 3 s; the hit
// that empties it hides the canvas, plays the "Die" animation, switches the collider off (so
// no later sweep or arrow finds it) and 3 s later the box leaves the level.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace ek {

class Animator;
class Canvas;

class Box : public Component {
  EK_COMPONENT(Box)
 public:
  static void Bind(ClassBuilder<Box>& b);

  static constexpr float CanvasSeconds = 3.0f;
  static constexpr float VanishSeconds = 3.0f;

  void TakeDamage(int damage);

  int currentHealth() const { return _currentHealth; }
  int maxHealth() const { return _maxHealth; }
  bool IsBroken() const { return _broken; }

  Event<int, int> ChangeHealthValue;  // (current, maximum): at start and on every hit
  Event<> HitEvent;                   // every hit
  Event<> DeiEvent;                   // the hit that brings health to 0 or below

  void Start() override;

 private:
  void Die();
  void CloseObgect();  // delayed call: the broken box leaves the level
  void CloseCanvas();  // delayed call: the health bar hides again
  void SetCanvasShown(bool shown);

  int _maxHealth = 10;
  Canvas* _canvas = nullptr;
  Animator* _animator = nullptr;
  int _currentHealth = 0;
  bool _broken = false;  // the breaking hit has come
};

}  // namespace ek
