/*
 * A touch by an object carrying Player sets off two things: the collapse animation, if Start found
 * an Animator, and a delayed call that deactivates the whole object.
 */
#include "game/level/platforms/Bridge.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "game/player/Player.h"

namespace ek {

void Bridge::Bind(ClassBuilder<Bridge>& b) {
  b.field("_timeToDestroy", &Bridge::_timeToDestroy);
  b.state("_animator", &Bridge::_animator);
  b.op("EnableBridge", &Bridge::EnableBridge);
}

void Bridge::Start() { _animator = GetComponent<Animator>(); }

void Bridge::OnTriggerEnter(Collider2D& other) {
  if (!other.gameObject().GetComponent<Player>()) return;
  if (_animator) _animator->Play(Action);
  // The string is the name under which Bind registers the method.
  Invoke("EnableBridge", _timeToDestroy);
}

void Bridge::EnableBridge() { gameObject().SetActive(false); }

EK_REGISTER(Bridge)

}  // namespace ek
