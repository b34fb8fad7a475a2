/*
 * A single enter event hands the axe over to physics, after which the component switches itself
 * off. Start looks up the body and sound source that AxeAction needs; if either is absent, only
 * its own step is skipped.
 */
#include "game/level/traps/Axe.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/Registry.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

void Axe::Bind(ClassBuilder<Axe>& b) {
  b.field("_trigger", &Axe::_trigger);
  b.field("_soundAction", &Axe::_soundAction);
  b.state("_rb", &Axe::_rb);
  b.state("_source", &Axe::_source);
  b.op("AxeAction", &Axe::AxeAction);
}

void Axe::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &Axe::AxeAction);
  _subscribed = _trigger;
}

void Axe::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) trigger->PlayerEnter.Unsubscribe(this, &Axe::AxeAction);
  _subscribed.Reset(nullptr);
}

void Axe::Start() {
  _rb = GetComponent<Body>();
  _source = GetComponent<AudioSource>();
}

void Axe::AxeAction() {
  // The hinge comes on before the body turns dynamic, so the axe already has its pivot when
  // gravity takes hold.
  if (auto* hinge = GetComponent<HingeJoint>()) hinge->SetEnabled(true);
  if (_rb) _rb->SetBodyType(BodyType::Dynamic);
  if (_source) _source->PlayOneShot(_soundAction);
  if (_trigger) _trigger->SetEnabled(false);
  SetEnabled(false);  // unsubscribes: the axe falls once
}

EK_REGISTER(Axe)

}  // namespace ek
