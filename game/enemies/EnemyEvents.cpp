/*
 * Answers an enemy's hit and death events with a sound, particles, a reward and a falling body.
 * OnEnable attaches Hit and Die to the enemy's events and OnDisable detaches them, while Start
 * finds the audio source and body on the same object. A missing source, particle system, reward or
 * body just skips its own step.
 */
#include "game/enemies/EnemyEvents.h"

#include "engine/audio/AudioSource.h"
#include "engine/compat/InternedString.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Registry.h"
#include "game/enemies/Enemy.h"

namespace ek {

void EnemyEvents::Bind(ClassBuilder<EnemyEvents>& b) {
  b.field("_enemy", &EnemyEvents::_enemy);
  b.property("_hitClip", &EnemyEvents::hitClip, &EnemyEvents::SetHitClip);
  b.property("_dieClip", &EnemyEvents::dieClip, &EnemyEvents::SetDieClip);
  b.field("_hitParticle", &EnemyEvents::_hitParticle);
  b.field("_reward", &EnemyEvents::_reward);
  b.state("_source", &EnemyEvents::_source);
  b.state("_rb", &EnemyEvents::_rb);
  b.op("Hit", &EnemyEvents::Hit);
  b.op("Die", &EnemyEvents::Die);
}

// Both pointers are set here because the getters and handlers dereference them without a null
// check.
EnemyEvents::EnemyEvents() : _hitClip(&Interned("")), _dieClip(_hitClip) {}

void EnemyEvents::SetHitClip(std::string clip) { _hitClip = &Interned(clip); }
void EnemyEvents::SetDieClip(std::string clip) { _dieClip = &Interned(clip); }

void EnemyEvents::OnEnable() {
  if (!_enemy) return;
  _enemy->HitEvent.Subscribe(this, &EnemyEvents::Hit);
  _enemy->DieEvent.Subscribe(this, &EnemyEvents::Die);
  _subscribed = _enemy;
}

void EnemyEvents::OnDisable() {
  // Goes by the enemy remembered at subscription, since _enemy is a bound field and may point
  // elsewhere by now. A null here means there is nothing left to detach from.
  if (Enemy* enemy = _subscribed.get()) {
    enemy->HitEvent.Unsubscribe(this, &EnemyEvents::Hit);
    enemy->DieEvent.Unsubscribe(this, &EnemyEvents::Die);
  }
  _subscribed.Reset(nullptr);
}

void EnemyEvents::Start() {
  _source = GetComponent<AudioSource>();
  _rb = GetComponent<Body>();
}

void EnemyEvents::Hit() {
  if (_source) _source->PlayOneShot(*_hitClip);
  if (_hitParticle) _hitParticle->Play();
}

void EnemyEvents::Die() {
  if (_source) _source->PlayOneShot(*_dieClip);
  // The reward lands where the body stands now, beside it in the hierarchy.
  if (_reward.valid()) Instantiate(_reward, transform().position(), Vec3{}, transform().parent());
  if (!_rb) return;
  _rb->SetBodyType(BodyType::Dynamic);  // the body falls while the death plays
  // A body, not an obstacle: the knight walks through it and arrows fly on.
  _rb->SetMeetsDynamicBodies(false);
}

EK_REGISTER(EnemyEvents)

}  // namespace ek
