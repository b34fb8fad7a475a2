/*
 * The lever's event starts the opening animation, frees the passage and schedules the object's own
 * deactivation. Without an animator or box collider the remaining steps still run.
 */
#include "game/level/triggers/Finish.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"
#include "game/level/triggers/Lever.h"

namespace ek {

void Finish::Bind(ClassBuilder<Finish>& b) {
  b.field("_lever", &Finish::_lever);
  b.state("_animator", &Finish::_animator);
  b.op("OpenGate", &Finish::OpenGate);
  b.op("EnableObgect", &Finish::EnableObgect);
}

void Finish::OnEnable() {
  if (!_lever) return;
  _lever->ActionLever.Subscribe(this, &Finish::OpenGate);
  _subscribed = _lever;
}

void Finish::OnDisable() {
  if (Lever* lever = _subscribed.get()) lever->ActionLever.Unsubscribe(this, &Finish::OpenGate);
  _subscribed.Reset(nullptr);
}

void Finish::Start() { _animator = GetComponent<Animator>(); }

void Finish::OpenGate() {
  if (_animator) _animator->Play(Lever::Action);
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);  // passable at once
  // The string is the name under which Bind registers the method, so rename both together.
  Invoke("EnableObgect", VanishSeconds);
}

// Despite its name, this switches the whole gate object off.
void Finish::EnableObgect() { gameObject().SetActive(false); }

EK_REGISTER(Finish)

}  // namespace ek
