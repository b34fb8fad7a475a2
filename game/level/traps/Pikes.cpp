/*
 * The first enter event turns the body dynamic, and the component then disables itself, which runs
 * OnDisable and drops the subscription. Body and sound source are found in Start, and either may
 * be absent.
 */
#include "game/level/traps/Pikes.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/scene/Registry.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

void Pikes::Bind(ClassBuilder<Pikes>& b) {
  b.field("_trigger", &Pikes::_trigger);
  b.field("_clip", &Pikes::_clip);
  b.state("_body", &Pikes::_body);
  b.state("_source", &Pikes::_source);
  b.op("MovePikes", &Pikes::MovePikes);
}

void Pikes::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &Pikes::MovePikes);
  _subscribed = _trigger;
}

void Pikes::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) trigger->PlayerEnter.Unsubscribe(this, &Pikes::MovePikes);
  // Once cleared, a further disable without a new subscription finds nothing to remove.
  _subscribed.Reset(nullptr);
}

void Pikes::Start() {
  _body = GetComponent<Body>();
  _source = GetComponent<AudioSource>();
}

void Pikes::MovePikes() {
  if (_body) _body->SetBodyType(BodyType::Dynamic);
  if (_source) _source->PlayOneShot(_clip);
  SetEnabled(false);  // unsubscribes: the spikes fall once
}

EK_REGISTER(Pikes)

}  // namespace ek
