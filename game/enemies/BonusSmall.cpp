/*
 * Turns a box's two events into feedback: each hit plays a sound and particles, and the breaking
 * hit also plays the break sound and spawns the reward.
 */
#include "game/enemies/BonusSmall.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Registry.h"
#include "game/enemies/Box.h"

namespace ek {

void BonusSmall::Bind(ClassBuilder<BonusSmall>& b) {
  b.field("_bonus", &BonusSmall::_bonus);
  b.field("_reward", &BonusSmall::_reward);
  b.field("_clip", &BonusSmall::_clip);
  b.field("_hitClip", &BonusSmall::_hitClip);
  b.field("_hitParticle", &BonusSmall::_hitParticle);
  b.state("_source", &BonusSmall::_source);
  b.op("Damage", &BonusSmall::Damage);
  b.op("Die", &BonusSmall::Die);
}

void BonusSmall::OnEnable() {
  if (!_bonus) return;
  _bonus->DeiEvent.Subscribe(this, &BonusSmall::Die);
  // Box raises HitEvent before DeiEvent, so the breaking hit runs Damage first and then Die, and
  // both clips play.
  _bonus->HitEvent.Subscribe(this, &BonusSmall::Damage);
  _subscribed = _bonus;
}

void BonusSmall::OnDisable() {
  if (Box* box = _subscribed.get()) {
    box->DeiEvent.Unsubscribe(this, &BonusSmall::Die);
    box->HitEvent.Unsubscribe(this, &BonusSmall::Damage);
  }
  _subscribed.Reset(nullptr);
}

void BonusSmall::Start() { _source = GetComponent<AudioSource>(); }

void BonusSmall::Damage() {
  if (_source) _source->PlayOneShot(_hitClip);
  if (_hitParticle) _hitParticle->Play();
}

void BonusSmall::Die() {
  if (_source) _source->PlayOneShot(_clip);
  // The reward becomes a sibling of this object, not a child, so it stays when this object is
  // switched off.
  if (_reward.valid()) Instantiate(_reward, transform().position(), Vec3{}, transform().parent());
}

EK_REGISTER(BonusSmall)

}  // namespace ek
