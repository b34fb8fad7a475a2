/*
 * An enter event makes the body dynamic and enables the box collider. Unlike a trap that disables
 * itself after firing, this one keeps its subscription until OnDisable.
 */
#include "game/level/traps/RockActivation.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

void RockActivation::Bind(ClassBuilder<RockActivation>& b) {
  b.field("_trigger", &RockActivation::_trigger);
  b.state("_rb", &RockActivation::_rb);
  b.op("Activation", &RockActivation::Activation);
}

void RockActivation::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &RockActivation::Activation);
  _subscribed = _trigger;
}

void RockActivation::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get())
    trigger->PlayerEnter.Unsubscribe(this, &RockActivation::Activation);
  _subscribed.Reset(nullptr);
}

void RockActivation::Start() { _rb = GetComponent<Body>(); }

void RockActivation::Activation() {
  if (_rb) _rb->SetBodyType(BodyType::Dynamic);
  // The collider is looked up at each activation and does not depend on _rb, so a rock without a
  // body still gets its collider enabled.
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(true);
}

EK_REGISTER(RockActivation)

}  // namespace ek
