#include "game/enemies/Box.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"

namespace ek {

void Box::Bind(ClassBuilder<Box>& b) {
  b.field("_maxHealth", &Box::_maxHealth);
  b.field("_canvas", &Box::_canvas);
  b.state("_animator", &Box::_animator);
  b.state("_currentHealth", &Box::_currentHealth);
  b.state("IsBroken", &Box::_broken);
  b.op("TakeDamage", &Box::TakeDamage);
  b.op("Die", &Box::Die);
  b.op("CloseObgect", &Box::CloseObgect);
  b.op("CloseCanvas", &Box::CloseCanvas);
}

void Box::Start() {
  _currentHealth = _maxHealth;
  _animator = GetComponent<Animator>();
  ChangeHealthValue.Raise(_currentHealth, _maxHealth);
}

void Box::TakeDamage(int damage) {
  // Normally the disabled collider keeps a broken box out of reach; a hit that still gets
  // here (a direct call, a contact recorded before the break) must not break it twice.
  if (_broken) return;
  _currentHealth -= damage;
  HitEvent.Raise();
  ChangeHealthValue.Raise(_currentHealth, _maxHealth);
  SetCanvasShown(true);
  Invoke("CloseCanvas", CanvasSeconds);  // every hit its own; none cancels another
  if (_currentHealth > 0) return;
  SetCanvasShown(false);
  DeiEvent.Raise();
  Die();
}

void Box::Die() {
  _broken = true;
  Invoke("CloseObgect", VanishSeconds);
  if (_animator) _animator->SetBool("Die", true);
  if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(false);
}

void Box::CloseObgect() {
  if (_animator) _animator->SetEnabled(false);
  gameObject().SetActive(false);  // stays in the level, inactive
}

void Box::CloseCanvas() { SetCanvasShown(false); }

void Box::SetCanvasShown(bool shown) {
  if (_canvas) _canvas->gameObject().SetActive(shown);
}

EK_REGISTER(Box)

}  // namespace ek
