#include "game/enemies/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/compat/InternedString.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"

namespace ek {

void Enemy::Bind(ClassBuilder<Enemy>& b) {
  b.field("_maxHealth", &Enemy::_maxHealth);
  b.field("_canvas", &Enemy::_canvas);
  b.state("_animator", &Enemy::_animator);
  b.state("_currentHealth", &Enemy::_currentHealth);
  b.getter("_matBlink", &Enemy::matBlink);
  b.getter("_matDefault", &Enemy::matDefault);
  b.state("_spriteRender", &Enemy::_spriteRender);
  b.op("TakeDamage", &Enemy::TakeDamage);
  b.op("Die", &Enemy::Die);
  b.op("ChangeMaterial", &Enemy::ChangeMaterial);
  b.op("EnableObgect", &Enemy::EnableObgect);
}

Enemy::Enemy() : _matBlink(&Interned("")), _matDefault(_matBlink) {}

void Enemy::Start() {
  _currentHealth = _maxHealth;
  _animator = GetComponent<Animator>();
  _spriteRender = GetComponent<SpriteRenderer>();
  // Materials are resources named for the renderer; the flash is drawn by name.
  _matBlink = &Interned(BlinkMaterial);
  _matDefault = &Interned(_spriteRender ? _spriteRender->material() : std::string());
  // Health bars subscribed on becoming active, so they start full.
  ChangeHealthValue.Raise(_currentHealth, _maxHealth);
}

void Enemy::TakeDamage(int damage) {
  if (_currentHealth < 1) return;  // dying or gone: the hit passes unnoticed
  _currentHealth -= damage;
  if (_spriteRender) _spriteRender->SetMaterial(*_matBlink);
  Invoke("ChangeMaterial", BlinkSeconds);
  HitEvent.Raise();
  ChangeHealthValue.Raise(_currentHealth, _maxHealth);
  if (_canvas) _canvas->gameObject().SetActive(true);  // shown until death
  if (_currentHealth > 0) return;
  DieEvent.Raise();
  if (_canvas) _canvas->gameObject().SetActive(false);
  Die();
}

void Enemy::Die() {
  if (_animator) _animator->SetTrigger("Die");
  Invoke("EnableObgect", VanishSeconds);
}

void Enemy::ChangeMaterial() {
  if (_spriteRender) _spriteRender->SetMaterial(*_matDefault);
}

void Enemy::EnableObgect() {
  if (_animator) _animator->SetEnabled(false);
  gameObject().SetActive(false);  // stays in the level, inactive
}

EK_REGISTER(Enemy)

}  // namespace ek
