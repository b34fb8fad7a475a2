/*
 * Answers a hit with sound, particles and HitEvent, through which listeners such as the blink
 * effect react. It keeps no health, so each call does the same.
 */
#include "game/enemies/TraningTarget.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Registry.h"

namespace ek {

void TraningTarget::Bind(ClassBuilder<TraningTarget>& b) {
  b.field("_clip", &TraningTarget::_clip);
  b.field("_particle", &TraningTarget::_particle);
  b.state("_source", &TraningTarget::_source);
  b.op("TakeDamage", &TraningTarget::TakeDamage);
}

void TraningTarget::Start() { _source = GetComponent<AudioSource>(); }

void TraningTarget::TakeDamage() {
  // Sound and particles are independent, and HitEvent is raised even without them.
  if (_source) _source->PlayOneShot(_clip);
  if (_particle) _particle->Play();
  HitEvent.Raise();
}

EK_REGISTER(TraningTarget)

}  // namespace ek
