/*
 * The lever's event sets an animator flag and schedules DoorTrigger, which swaps the door for the
 * object behind it. The swap waits on a fixed delay, not on the animation, so a longer clip needs
 * a larger OpenSeconds.
 */
#include "game/level/triggers/HouseDoor.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "game/level/triggers/Lever.h"

namespace ek {

void HouseDoor::Bind(ClassBuilder<HouseDoor>& b) {
  b.field("_lever", &HouseDoor::_lever);
  b.field("_trigger", &HouseDoor::_trigger);
  b.state("_animator", &HouseDoor::_animator);
  b.op("TryOpenDoor", &HouseDoor::TryOpenDoor);
  b.op("DoorTrigger", &HouseDoor::DoorTrigger);
}

void HouseDoor::OnEnable() {
  if (!_lever) return;
  _lever->ActionLever.Subscribe(this, &HouseDoor::TryOpenDoor);
  _subscribed = _lever;
}

void HouseDoor::OnDisable() {
  if (Lever* lever = _subscribed.get()) lever->ActionLever.Unsubscribe(this, &HouseDoor::TryOpenDoor);
  _subscribed.Reset(nullptr);
}

void HouseDoor::Start() { _animator = GetComponent<Animator>(); }

void HouseDoor::TryOpenDoor() {
  if (_animator) _animator->SetBool(Lever::Action, true);
  Invoke("DoorTrigger", OpenSeconds);
}

void HouseDoor::DoorTrigger() {
  // _trigger is optional: without it the door still disappears, but nothing is uncovered.
  if (_trigger) _trigger->SetActive(true);
  gameObject().SetActive(false);
}

EK_REGISTER(HouseDoor)

}  // namespace ek
