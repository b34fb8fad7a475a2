#include "game/level/triggers/Lever.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"

namespace ek {

void Lever::Bind(ClassBuilder<Lever>& b) {
  b.field("_clip", &Lever::_clip);
  b.state("_animator", &Lever::_animator);
  b.state("_source", &Lever::_source);
  b.state("IsUsed", &Lever::_used);
  b.op("TryUseLever", &Lever::TryUseLever);
  b.op("EnableLever", &Lever::EnableLever);
}

void Lever::Start() {
  _animator = GetComponent<Animator>();
  _source = GetComponent<AudioSource>();
}

void Lever::TryUseLever() {
  // The disabled collider keeps later strikes and arrows away; a call that still arrives
  // (a contact recorded in the same step, a direct call) finds the lever already used.
  if (_used) return;
  _used = true;
  ActionLever.Raise();
  if (_animator) _animator->SetTrigger(Action);
  if (_source) _source->PlayOneShot(_clip);
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
  Invoke("EnableLever", VanishSeconds);
}

void Lever::EnableLever() { gameObject().SetActive(false); }

EK_REGISTER(Lever)

}  // namespace ek
